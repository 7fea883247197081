// The offline reader as a window kind with its two commands: opening it or
// bringing it forward only while offline, and compressing the file only
// while no reader holds it, with the reasons a compression did not happen.

#include <QComboBox>
#include <QLabel>
#include <QMdiArea>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

#include "forum/store/COfflineReaderDoc.h"
#include "forum/store/OfflineReaderModel.h"
#include "forum/store/ui/COfflineReader.h"
#include "forum/store/ui/OfflineReaderRegistration.h"
#include "platform/CommandIds.h"
#include "platform/CommandState.h"
#include "platform/Directories.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"
#include "platform/qt/MdiChildFrame.h"
#include "platform/qt/QtMessageQueue.h"
#include "platform_qt/EventLoopWait.h"
#include "platform_qt/TestApplication.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDirectory.h"
#include "widgets/ui/COutlineListBox.h"

namespace vnt {
namespace {

// Holds one registration over an MDI area of its own. The file does not exist until CopySample is
// called, so a test can also start with nothing downloaded.
class OfflineReaderCommands : public ::testing::Test, public test::ApplicationUser {
protected:
    OfflineReaderCommands()
        : m_directories(m_folder.File("windows"), m_folder.File("client"), "vnt"),
          m_registration(OfflineReaderEnvironment{m_area, m_queue, m_prompts, m_directories, NoWindow,
                                                  [this] { return m_online; },
                                                  [this](const StoredMessage& m) { m_shown.push_back(m); }}) {
        // CopySample copies into this directory and would fail if it were not there.
        std::filesystem::create_directories(m_directories.ClientDirectory());
        m_file = m_directories.ClientPath("FORUMMSG.STG");
        m_area.resize(640, 480);
    }
    void CopySample() {
        std::filesystem::copy_file(std::string(VNT_REFERENCE_DIR) + "/cfb/store_sample.stg", m_file);
        std::filesystem::permissions(m_file, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add);
    }
    // Also expects the registration to claim the command, so an unknown command fails the test and
    // is not mistaken for a disabled one.
    bool Enabled(std::uint32_t command) {
        CommandState state(command);
        EXPECT_TRUE(m_registration.OnUpdateCommand(state));
        return state.IsEnabled();
    }
    // Looks the view up afresh at each call and gives null when no reader window is open. A
    // reference taken from it is good only while that window lives.
    COfflineReader* Reader() {
        CDocument* document = m_registration.Template().FirstDocument();
        return document ? dynamic_cast<COfflineReader*>(document->FirstView()) : nullptr;
    }
    // Binary mode keeps line-end translation from altering the bytes to be compared.
    std::string FileBytes() {
        std::ifstream in(m_file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    test::TempDirectory m_folder;
    Directories m_directories;
    // The queue outlives the area, whose frames leave it when they go.
    QtMessageQueue m_queue;
    QMdiArea m_area;
    ScriptedPrompts m_prompts;
    bool m_online = false;
    std::vector<StoredMessage> m_shown;
    std::filesystem::path m_file;
    // Declared last, as it is given references to the members above and callbacks that use them.
    // It is therefore built after them and destroyed before them.
    OfflineReaderRegistration m_registration;
};

TEST_F(OfflineReaderCommands, ReadingOpensOneReaderOnlyWhileOffline) {
    CopySample();
    m_online = true;
    EXPECT_FALSE(Enabled(cmd::ReadDownloadedMessages));
    EXPECT_TRUE(m_registration.OnCommand(cmd::ReadDownloadedMessages)); // claimed, not run
    EXPECT_FALSE(m_registration.IsOpen());
    EXPECT_TRUE(Enabled(cmd::CompressMessageFile)); // the rule is the reader's, not the connection's

    m_online = false;
    EXPECT_TRUE(Enabled(cmd::ReadDownloadedMessages));
    m_registration.OnCommand(cmd::ReadDownloadedMessages);
    ASSERT_NE(Reader(), nullptr);
    COfflineReader& reader = *Reader();
    EXPECT_EQ(reader.Frame()->windowTitle(), QStringLiteral("Lettura Messaggi Scaricati"));
    EXPECT_EQ(reader.ForumList()->currentText(), QStringLiteral("Viaggi"));
    EXPECT_EQ(reader.Count()->text(), QStringLiteral("3"));
    // The open reader blocks compression although the program is offline. If OnCommand ran it
    // regardless, the locked file would produce a message box, so an empty list of prompts shows
    // that nothing was tried.
    EXPECT_FALSE(Enabled(cmd::CompressMessageFile));
    EXPECT_TRUE(m_registration.OnCommand(cmd::CompressMessageFile)); // disabled: nothing happens
    EXPECT_TRUE(m_prompts.Messages().empty());

    // A second choice brings the same window forward.
    reader.Frame()->showMinimized();
    // The window was minimized first, so the checks show that it is restored and activated as well
    // as found again. The document count stays at 1 and the view is the same object.
    m_registration.OnCommand(cmd::ReadDownloadedMessages);
    EXPECT_EQ(m_registration.Template().Documents().size(), 1u);
    EXPECT_EQ(Reader(), &reader);
    EXPECT_FALSE(reader.Frame()->isMinimized());
    EXPECT_EQ(m_area.activeSubWindow(), reader.Frame());

    reader.MessageList()->SetCurSel(1);
    reader.ReadSelected();
    ASSERT_EQ(m_shown.size(), 1u);
    // The record carries the forum's name in capitals, while the list shows the name under which
    // the store keeps it, "Viaggi".
    EXPECT_EQ(m_shown[0].record.forum, "VIAGGI");

    // A command that belongs elsewhere is not claimed, so the caller can offer it to another
    // handler.
    EXPECT_FALSE(m_registration.OnCommand(cmd::Connect));
}

TEST_F(OfflineReaderCommands, ClosingTheReaderReleasesTheFileForCompression) {
    CopySample();
    m_registration.OnCommand(cmd::ReadDownloadedMessages);
    ASSERT_NE(Reader(), nullptr);
    COfflineReader& reader = *Reader();
    reader.MessageList()->SetCurSel(0);
    m_prompts.ScriptAnswer(PromptAnswer::Yes);
    // Takes the count from 3 to 1 and leaves deleted messages in the file, which gives the
    // compression something to remove.
    reader.DeleteSelected(); // the thread with its reply
    ASSERT_EQ(reader.Count()->text(), QStringLiteral("1"));

    // No event loop runs between this call and the checks. The reader has to count as closed, and
    // the file has to be free, as soon as the frame closes.
    reader.Frame()->close();
    EXPECT_FALSE(m_registration.IsOpen());
    EXPECT_TRUE(Enabled(cmd::CompressMessageFile));
    // At once, before the window's widgets are gone.
    m_registration.OnCommand(cmd::CompressMessageFile);
    ASSERT_EQ(m_prompts.Messages().size(), 1u) << "only the question: a compression says nothing";

    // Opening the file again shows that the compression has let go of it, and that the one message
    // left after the deletion is still there.
    OfflineReaderModel model;
    ASSERT_TRUE(model.Open(m_file));
    EXPECT_EQ(model.MessageCount(), 1);
    EXPECT_FALSE(std::filesystem::exists(m_directories.ClientPath("FORUMMSG.TMP")));
    EXPECT_FALSE(std::filesystem::exists(m_directories.ClientPath("FORUMMSG.BAK")));
}

TEST_F(OfflineReaderCommands, ACompressionThatCannotRunSaysWhyAndChangesNothing) {
    m_registration.OnCommand(cmd::CompressMessageFile);
    ASSERT_EQ(m_prompts.Messages().size(), 1u);
    // A store that does not exist is no error: the text comes with the information icon, and no
    // file is created on the way.
    EXPECT_EQ(m_prompts.Messages()[0].text, "Non ci sono messaggi scaricati da comprimere.");
    EXPECT_EQ(m_prompts.Messages()[0].icon, PromptIcon::Information);
    EXPECT_FALSE(std::filesystem::exists(m_file));

    // A download holds the file (its store opens it as exclusively as the reader).
    CopySample();
    // Read before the holder opens the file, and compared only after it has closed, because it
    // locks the file in between.
    const std::string before = FileBytes();
    OfflineReaderModel holder;
    ASSERT_TRUE(holder.Open(m_file));
    // Called directly and not through OnCommand, which returns only whether the command was
    // claimed and not the outcome.
    const CompressionResult result = m_registration.Compress();
    EXPECT_EQ(result.outcome, CompressionResult::Outcome::Failed);
    ASSERT_EQ(m_prompts.Messages().size(), 2u);
    const MessageBoxRequest& box = m_prompts.Messages()[1];
    EXPECT_EQ(box.title, LoadString(ids::TitleClientError));
    EXPECT_EQ(box.icon, PromptIcon::Stop);
    // The texts are in a single-byte character set, where \xE8 is the accented e. The box has to
    // give both the reason and the assurance that the file was left alone.
    EXPECT_NE(box.text.find("il file \xE8 in uso"), std::string::npos) << box.text;
    EXPECT_NE(box.text.find("Il file \xE8 rimasto com'era."), std::string::npos) << box.text;
    holder.Close();
    EXPECT_EQ(FileBytes(), before);
}

TEST_F(OfflineReaderCommands, AReaderOverAFileItCannotOpenIsEmptyAndStillBlocksCompression) {
    CopySample();
    OfflineReaderModel holder;
    ASSERT_TRUE(holder.Open(m_file));
    // Goes straight to the action behind the command. The holder keeps the file throughout the
    // test, so the window opens with empty lists.
    m_registration.OpenOrActivate();
    ASSERT_NE(Reader(), nullptr);
    EXPECT_EQ(Reader()->ForumList()->count(), 0);
    EXPECT_EQ(Reader()->MessageList()->GetCount(), 0);
    // The rule goes by the open window and not by who has the file: this reader could not open it,
    // yet compression stays disabled.
    EXPECT_FALSE(Enabled(cmd::CompressMessageFile));
}

} // namespace
} // namespace vnt
