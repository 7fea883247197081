// The offline reader's view over the reference store: its lists, reading a
// message by double-click, and deleting a thread after asking.

#include <QComboBox>
#include <QLabel>

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "forum/store/COfflineReaderDoc.h"
#include "forum/store/ui/COfflineReader.h"
#include "platform_qt/TestApplication.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDirectory.h"
#include "widgets/ui/COutlineListBox.h"
#include "widgets/ui/CPictureButton.h"

namespace vnt {
namespace {

// Every test works on its own copy of the reference store, because deleting a message writes to
// the file.
class OfflineReaderWindow : public ::testing::Test, public test::ApplicationUser {
protected:
    void SetUp() override {
        m_file = m_folder.File("FORUMMSG.STG");
        std::filesystem::copy_file(std::string(VNT_REFERENCE_DIR) + "/cfb/store_sample.stg", m_file);
        // The copy takes over the permissions of its source, which may be read-only, and the
        // reader needs to write when it deletes.
        std::filesystem::permissions(m_file, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add);
    }
    // The view over a document of the file, after its initial update.
    struct Reader {
        Reader(const std::filesystem::path& file, Prompts& prompts,
               std::function<void(const StoredMessage&)> show = {})
            : document(file), view(prompts, std::move(show)) {
            // The view joins before the document opens the file and fills its lists only in
            // OnInitialUpdate. The document is expected to report success even when the file
            // cannot be opened; such a window is just empty.
            document.AddView(view);
            EXPECT_TRUE(document.OnNewDocument());
            view.OnInitialUpdate();
        }
        // Declared before the view, so the view is destroyed first, while the document it is
        // attached to still exists.
        COfflineReaderDoc document;
        COfflineReader view;
    };
    test::TempDirectory m_folder;
    std::filesystem::path m_file;
    ScriptedPrompts m_prompts;
};

TEST_F(OfflineReaderWindow, ListsTheStoreAndReadsAMessageByDoubleClick) {
    std::vector<StoredMessage> shown;
    Reader opened(m_file, m_prompts, [&](const StoredMessage& message) { shown.push_back(message); });
    COfflineReader& reader = opened.view;
    EXPECT_EQ(opened.document.GetTitle(), "Lettura Messaggi Scaricati");
    EXPECT_EQ(reader.ForumList()->count(), 1);
    EXPECT_EQ(reader.ForumList()->currentText(), QStringLiteral("Viaggi"));
    EXPECT_EQ(reader.AreaList()->currentText(), QStringLiteral("Consigli"));
    EXPECT_EQ(reader.Count()->text(), QStringLiteral("3"));
    ASSERT_EQ(reader.MessageList()->GetCount(), 3);
    EXPECT_TRUE(reader.Button(COfflineReader::UnusedId)->isHidden());

    // The sample holds a thread with one reply and a single message, all three rows visible at
    // first. Closing the thread hides the reply and leaves two rows.
    reader.OnDoubleClick(0); // a thread with replies opens or closes
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(reader.MessageList()->GetCount(), 2);
    // With the reply folded away, row 1 is the next message of the top level, number 9. Its text
    // is empty, and it is handed over all the same.
    reader.OnDoubleClick(1); // " 0 Elena": a message
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].number, 9u);
    EXPECT_EQ(shown[0].text, "");
}

TEST_F(OfflineReaderWindow, DeletingAThreadAsksFirstAndNoKeepsIt) {
    Reader opened(m_file, m_prompts);
    COfflineReader& reader = opened.view;
    reader.MessageList()->SetCurSel(0);
    // Answers are scripted before the call, as the question is asked inside DeleteSelected. "No"
    // must leave the count at 3. "Yes" then removes the head and its reply, which brings it to 1.
    m_prompts.ScriptAnswer(PromptAnswer::No);
    reader.DeleteSelected();
    EXPECT_EQ(reader.Count()->text(), QStringLiteral("3"));
    m_prompts.ScriptAnswer(PromptAnswer::Yes);
    reader.DeleteSelected();
    ASSERT_EQ(m_prompts.Messages().size(), 2u);
    EXPECT_EQ(m_prompts.Messages()[1].text,
              "Vuoi cancellare il messaggio selezionato insieme a tutte le sue risposte?");
    EXPECT_EQ(reader.Count()->text(), QStringLiteral("1"));
    reader.MessageList()->SetCurSel(0);
    // No answer is scripted here, and the number of recorded messages stays at 2, so the deletion
    // went through without asking.
    reader.DeleteSelected(); // a single message: no question
    EXPECT_EQ(m_prompts.Messages().size(), 2u);
    EXPECT_EQ(reader.Count()->text(), QStringLiteral("0"));
}

TEST_F(OfflineReaderWindow, AFileThatCannotBeOpenedLeavesTheWindowEmpty) {
    // Has to live until the end of the test, because the file stays locked only as long as this
    // document keeps it open.
    Reader holder(m_file, m_prompts);
    Reader opened(m_file, m_prompts); // the first holds it exclusively
    COfflineReader& second = opened.view;
    EXPECT_EQ(second.ForumList()->count(), 0);
    EXPECT_EQ(second.MessageList()->GetCount(), 0);
    EXPECT_EQ(second.Count()->text(), QStringLiteral("0"));
}

TEST_F(OfflineReaderWindow, AViewThatLeftItsDocumentDoesNothing) {
    std::vector<StoredMessage> shown;
    auto opened = std::make_unique<Reader>(m_file, m_prompts,
                                           [&](const StoredMessage& message) { shown.push_back(message); });
    // A second view on the same open document, filled from the model that the first one already
    // uses.
    COfflineReader view(m_prompts, [&](const StoredMessage& message) { shown.push_back(message); });
    opened->document.AddView(view);
    view.OnInitialUpdate();
    ASSERT_EQ(view.MessageList()->GetCount(), 3);
    opened->document.RemoveView(view); // as a closing frame leaves it
    // A row is selected on purpose. Without a selection, reading and deleting would have nothing
    // to act on and the test would prove little.
    view.MessageList()->SetCurSel(1);
    view.ReadSelected();
    view.DeleteSelected();
    EXPECT_EQ(view.Model(), nullptr);
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(m_prompts.Messages().empty());
    // The document and its other view go on as before: the deletion asked of the detached view did
    // not reach the shared file.
    EXPECT_EQ(opened->view.Count()->text(), QStringLiteral("3"));
}

} // namespace
} // namespace vnt
