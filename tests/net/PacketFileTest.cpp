/*
 * Follows files from the service into the client's download folder. Real file and data packets are
 * cut into frames and fed one by one to a request table, and the tests then look at the disk, the
 * Download setting, the prompts and the messages still in the queue. They cover which names are
 * accepted and where the file lands, what an interrupted or continued transfer leaves behind, and
 * the question asked for certain installer names. The queue must not be pumped between a delivery
 * and the checks on its messages.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "NetFixture.h"
#include "net/InstallerLauncher.h"
#include "net/ODataPacket.h"
#include "net/OFilePacket.h"
#include "platform/WindowMessages.h"
#include "wire/FileContinuation.h"

namespace vnt::test {
namespace {

// Notes each installer it is handed and runs none. The fixed answer decides whether the client is
// asked to close.
class RecordingLauncher : public InstallerLauncher {
public:
    explicit RecordingLauncher(bool closeClient) : m_close(closeClient) {}
    bool Launch(const std::filesystem::path& installer) override {
        launched.push_back(installer);
        return m_close;
    }
    std::vector<std::filesystem::path> launched;

private:
    bool m_close;
};

// Files sent by the server under handle 1 to a request awaiting its answer.
class PacketFileTest : public NetFixture {
protected:
    int AwaitingRequest() { return AwaitingRequest(table); }
    // Takes the table as argument so that tests with a NetPeer of their own can use it. Draining
    // hands out every frame of the command, as if it had gone over the line, and leaves the
    // request awaiting its answer. The first request of a table is expected to get handle 1, which
    // ServerFile uses unless told otherwise.
    static int AwaitingRequest(ORequestTable& on) {
        const int handle = on.CreateRequest(ORequest::ClientKind, 13, 1);
        ORequest& request = on.Get(handle);
        request.AddCommand("DOWNLOAD 7");
        request.Prepare(true, 0, NoWindow);
        request.SetState(ORequest::Sending);
        DrainRequest(request);
        return handle;
    }

    std::vector<OFrame> ServerFile(const std::string& name, const std::string& content, unsigned handle = 1) {
        const auto source = client.Root() / "server-source.bin";
        WriteFile(source, content);
        OFilePacket packet(serverEnvironment);
        EXPECT_TRUE(packet.SetFile(source, name));
        return CutIntoFrames(packet, handle, 0, 1, 1);
    }

    // An answer that continues name at offset: the mark, then the rest of content.
    std::vector<OFrame> ServerContinuation(const std::string& name, const std::string& content,
                                           const std::string& mark) {
        ODataPacket data(serverEnvironment);
        EXPECT_TRUE(data.SetData(mark.data(), mark.size(), FileContinuationTag));
        // The mark is packet 0 of 2 and carries the count and priority for the whole answer; the
        // file follows as packet 1 with both left at 0.
        std::vector<OFrame> frames = CutIntoFrames(data, 1, 0, 2, 1);
        const auto source = client.Root() / "server-source.bin";
        WriteFile(source, content);
        OFilePacket packet(serverEnvironment);
        EXPECT_TRUE(packet.SetFile(source, name));
        for (const OFrame& frame : CutIntoFrames(packet, 1, 1, 0, 0))
            frames.push_back(frame);
        return frames;
    }

    void Deliver(const std::vector<OFrame>& frames) {
        // Frames of a refused or dropped file must be accepted too: the request takes in the whole
        // answer and completes.
        for (const OFrame& frame : frames)
            EXPECT_TRUE(table.FrameReceived(frame));
    }

    bool Completed() const {
        // Looks at messages still waiting, so a notice from an earlier round counts until the
        // queue is pumped. Tests that loop therefore pump before they deliver.
        for (const auto& message : queue.PendingMessages())
            if (message.message == msg::RequestNotify && message.wParam == 0 && message.lParam == 0)
                return true;
        return false;
    }

    bool CloseRequested() const {
        for (const auto& message : queue.PendingMessages())
            if (message.message == msg::WM_CLOSE && message.window == client.mainFrame)
                return true;
        return false;
    }

    // Leaves out the server's source file and the settings file, which the fixture makes itself;
    // what remains was written by the delivery or by the test.
    std::vector<std::filesystem::path> FilesUnderRoot() const {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(client.Root()))
            if (entry.is_regular_file() && entry.path().filename() != "server-source.bin" &&
                entry.path().filename() != "VNT.INI")
                files.push_back(std::filesystem::relative(entry.path(), client.Root()));
        return files;
    }

    InstallerLocationNotice serverNotice{client.context};
    PacketEnvironment serverEnvironment{client.context, serverNotice, {}};
};

struct LandingCase {
    const char* name;
    const char* sent;
    const char* stored; // nullptr: refused, nothing written
};

class PacketFileLandingTest : public PacketFileTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(PacketFileLandingTest, FileLandsInsideTheDownloadFolderOrNowhere) {
    const LandingCase& row = GetParam();
    AwaitingRequest();
    // 1500 bytes make three frames, 489 + 508 + 503 for the name RELAZION.DOC, so the header frame
    // and the continuations both have to land in the right place.
    Deliver(ServerFile(row.sent, Pattern(1500)));

    EXPECT_TRUE(Completed()) << "the request completes either way";
    const auto files = FilesUnderRoot();
    if (row.stored == nullptr) {
        EXPECT_TRUE(files.empty()) << files.front();
        EXPECT_TRUE(table.LastReceivedFilePath().empty());
    } else {
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(files[0], std::filesystem::path("client") / "DLOAD" / row.stored);
        EXPECT_EQ(ReadFile(client.Root() / files[0]), Pattern(1500));
        EXPECT_EQ(table.LastReceivedFilePath(), client.Root() / files[0]);
    }
    EXPECT_FALSE(client.settings.Profile().HasKey("Download", "LastFilename"));
}

// Everything up to the last slash or backslash is cut off, so C:\WINDOWS\SYSTEM\x.dll is stored as
// x.dll. What is left is refused when it is empty, is .. or holds a control byte.
INSTANTIATE_TEST_SUITE_P(
    Rows, PacketFileLandingTest,
    ::testing::Values(LandingCase{"plain_name", "RELAZION.DOC", "RELAZION.DOC"},
                      LandingCase{"parent_part_removed", "..\\autoexec.bat", "autoexec.bat"},
                      LandingCase{"absolute_unix_path", "/etc/cron.d/job", "job"},
                      LandingCase{"drive_and_folders", "C:\\WINDOWS\\SYSTEM\\x.dll", "x.dll"},
                      LandingCase{"parent_only", "..", nullptr}, LandingCase{"empty_name", "", nullptr},
                      LandingCase{"control_byte", "ab\x1b.txt", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PacketFileTest, ExistingFileIsReplaced) {
    // The names differ in case from what arrives: the folder and file already there are found and
    // keep their spelling. The old 4000 bytes are longer than the new text, so any left behind
    // would show.
    WriteFile(client.ClientDir() / "dload" / "Report.TXT", Pattern(4000));
    AwaitingRequest();
    Deliver(ServerFile("REPORT.txt", "new content"));
    const auto files = FilesUnderRoot();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0], std::filesystem::path("client") / "dload" / "Report.TXT");
    EXPECT_EQ(ReadFile(client.ClientDir() / "dload" / "Report.TXT"), "new content");
}

TEST_F(PacketFileTest, PlantedLinksLeadNowhereOutsideTheClientDirectory) {
    const auto outside = client.Root() / "outside";
    std::filesystem::create_directories(outside);
    WriteFile(outside / "victim.txt", "untouched");
    struct Plant {
        const char* name;
        std::function<void()> plant;
    };
    const std::vector<Plant> plants{
        {"link at the file's name",
         [&] {
             std::filesystem::create_directories(client.ClientDir() / "DLOAD");
             std::filesystem::create_symlink(outside / "victim.txt",
                                             client.ClientDir() / "DLOAD" / "victim.txt");
         }},
        {"download folder that is a link",
         [&] { std::filesystem::create_directory_symlink(outside, client.ClientDir() / "DLOAD"); }},
    };
    for (const Plant& plant : plants) {
        SCOPED_TRACE(plant.name);
        // Removes a planted link itself and not what it points to, so the outside folder survives
        // from one round to the next.
        std::filesystem::remove_all(client.ClientDir() / "DLOAD");
        plant.plant();
        const int handle = AwaitingRequest();
        Deliver(ServerFile("victim.txt", "overwritten"));
        EXPECT_EQ(ReadFile(outside / "victim.txt"), "untouched");
        // Each round sends under handle 1, so this request is ended before the next round creates
        // its own.
        table.Get(handle).Complete();
    }
}

TEST_F(PacketFileTest, LastFilenameNamesTheFileWhileItArrives) {
    AwaitingRequest();
    const auto frames = ServerFile("..\\big.zip", Pattern(3000));
    ASSERT_GT(frames.size(), 2u);
    // Two of six frames: 491 bytes follow the 10-character name, then 508. The setting holds the
    // cut name, not the one sent, and is gone once the file is whole.
    Deliver({frames[0], frames[1]});
    EXPECT_EQ(client.settings.Profile().GetString("Download", "LastFilename"), "big.zip");
    Deliver({frames.begin() + 2, frames.end()});
    EXPECT_FALSE(client.settings.Profile().HasKey("Download", "LastFilename"));
}

TEST_F(PacketFileTest, InterruptedFileKeepsWhatArrivedUnderATemporaryName) {
    WriteFile(client.ClientDir() / "DLOAD" / "part.zip", "an older, whole part.zip");
    AwaitingRequest();
    const auto frames = ServerFile("part.zip", Pattern(3000));
    Deliver({frames[0], frames[1]});
    table.Reset(); // the connection broke
    EXPECT_EQ(client.settings.Profile().GetString("Download", "LastFilename"), "part.zip");
    // The 8-character name leaves 493 bytes in the first frame and the second brings 508, so 1001
    // bytes arrived.
    EXPECT_EQ(ReadFile(client.ClientDir() / "DLOAD" / "part.zip.part"),
              Pattern(3000).substr(0, 501 - 8 + 508));
    // The half file never takes the place of a whole one.
    EXPECT_EQ(ReadFile(client.ClientDir() / "DLOAD" / "part.zip"), "an older, whole part.zip");

    // The whole file arriving later replaces both, once.
    AwaitingRequest();
    Deliver(ServerFile("part.zip", Pattern(3000)));
    EXPECT_EQ(ReadFile(client.ClientDir() / "DLOAD" / "part.zip"), Pattern(3000));
    EXPECT_FALSE(std::filesystem::exists(client.ClientDir() / "DLOAD" / "part.zip.part"));
}

TEST_F(PacketFileTest, ContinuedFileGoesOnFromItsPartialFileOrIsDropped) {
    const std::string whole = Pattern(3000);
    struct Case {
        const char* name;
        std::optional<std::string> partial; // none: no partial file
        std::string mark;
        std::string sent;
        std::optional<std::string> result; // none: no whole file
    };
    // The mark is the offset at which sending resumes. A longer partial file is cut back to it,
    // 1204 bytes to 1200, before the rest is added; a shorter one, 700 bytes, would leave a gap,
    // so the content is dropped and the file kept. A mark of 0 or 12a starts the file afresh, and
    // the old bytes do not survive.
    const std::vector<Case> cases{
        {"partial file as long as the mark", whole.substr(0, 1200), "1200", whole.substr(1200), whole},
        {"partial file longer than the mark", whole.substr(0, 1200) + "junk", "1200", whole.substr(1200),
         whole},
        {"partial file shorter than the mark", whole.substr(0, 700), "1200", whole.substr(1200),
         std::nullopt},
        {"no partial file", std::nullopt, "1200", whole.substr(1200), std::nullopt},
        {"a mark of 0 is no mark", std::nullopt, "0", whole, whole},
        {"a mark that is not a number is no mark", std::string("old"), "12a", whole, whole},
    };
    const auto dload = client.ClientDir() / "DLOAD";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dload);
        std::filesystem::create_directories(dload);
        if (c.partial)
            WriteFile(dload / "big.zip.part", *c.partial);
        AwaitingRequest();
        queue.PumpAll();
        Deliver(ServerContinuation("big.zip", c.sent, c.mark));
        EXPECT_TRUE(Completed());
        if (c.result) {
            EXPECT_EQ(ReadFile(dload / "big.zip"), *c.result);
            EXPECT_FALSE(std::filesystem::exists(dload / "big.zip.part"));
        } else {
            EXPECT_FALSE(std::filesystem::exists(dload / "big.zip"));
            if (c.partial)
                EXPECT_EQ(ReadFile(dload / "big.zip.part"), *c.partial) << "left as it was";
        }
    }
}

TEST_F(PacketFileTest, OrdinaryFileAsksNothing) {
    AwaitingRequest();
    // The question depends on the name: this file has the same content as NETS32.EXE below and
    // asks nothing.
    Deliver(ServerFile("setup.exe", "MZ"));
    EXPECT_TRUE(prompts.Messages().empty());
}

TEST_F(PacketFileTest, BrowserInstallerQuestionDeclined) {
    AwaitingRequest();
    // The answer has to be scripted first, since the question comes up while the file is being
    // delivered.
    prompts.ScriptAnswer(PromptAnswer::No);
    Deliver(ServerFile("NETS32.EXE", "MZ"));
    ASSERT_EQ(prompts.Messages().size(), 1u);
    const MessageBoxRequest& question = prompts.Messages()[0];
    EXPECT_EQ(question.title, "Setup browser");
    EXPECT_EQ(question.text, "Vuoi chiudere il client e procedere \r\n alla installazione del browser?");
    EXPECT_EQ(question.buttons, PromptButtons::YesNo);
    EXPECT_EQ(question.icon, PromptIcon::Question);
    EXPECT_EQ(question.owner, client.mainFrame);
    EXPECT_FALSE(CloseRequested());
    EXPECT_TRUE(Completed());
}

TEST_F(PacketFileTest, AcceptedInstallerIsOnlyPointedOutByDefaultWithItsFolderOffered) {
    struct Case {
        const char* name;
        PromptAnswer openFolder;
        bool folderOpens;
        std::size_t messages; // question, notice, and the failure when the folder did not open
    };
    const Case cases[] = {
        {"folder declined", PromptAnswer::No, true, 2},
        {"folder opened", PromptAnswer::Yes, true, 2},
        {"folder could not be opened", PromptAnswer::Yes, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh peer for each case, so that answers, messages and folders of the last one do not
        // count.
        NetPeer peer;
        ORequestTable& peerTable = peer.Table();
        AwaitingRequest(peerTable);
        // Answers are used in order: the first accepts the installation, the second replies to the
        // offer to open the folder.
        peer.prompts.ScriptAnswer(PromptAnswer::Yes);
        peer.prompts.ScriptAnswer(c.openFolder);
        peer.prompts.SetFolderShown(c.folderOpens);
        for (const OFrame& frame : ServerFile("expl32.EXE", "MZ-installer"))
            EXPECT_TRUE(peerTable.FrameReceived(frame));

        ASSERT_EQ(peer.prompts.Messages().size(), c.messages);
        const MessageBoxRequest& notice = peer.prompts.Messages()[1];
        const auto saved = peer.ClientDir() / "DLOAD" / "expl32.EXE";
        EXPECT_NE(notice.text.find(saved.string()), std::string::npos);
        EXPECT_EQ(notice.buttons, PromptButtons::YesNo);
        // The folder is expected even where opening it fails: ShownFolders holds what was asked
        // for, not what opened.
        const std::vector<std::filesystem::path> expected = c.openFolder == PromptAnswer::Yes
                                                                ? std::vector{saved.parent_path()}
                                                                : std::vector<std::filesystem::path>{};
        EXPECT_EQ(peer.prompts.ShownFolders(), expected);
        EXPECT_EQ(ReadFile(saved), "MZ-installer") << "the installer is kept, never run";
        for (const auto& message : peer.queue.PendingMessages())
            EXPECT_NE(message.message, msg::WM_CLOSE) << "the client stays open";
    }
}

TEST_F(PacketFileTest, AcceptedInstallerGoesToTheLauncherWhichMayCloseTheClient) {
    for (const bool closes : {false, true}) {
        SCOPED_TRACE(closes ? "launcher closes" : "launcher keeps the client");
        NetPeer peer;
        RecordingLauncher launcher(closes);
        // Has to be set before Table, which builds the table from context on its first call.
        peer.context.installer = &launcher;
        ORequestTable& peerTable = peer.Table();
        peer.prompts.ScriptAnswer(PromptAnswer::Yes);
        // No request was made here, so the file comes under handle 0 and the result of
        // FrameReceived is not checked.
        for (const OFrame& frame : ServerFile("Nets32.exe", "MZ", 0))
            peerTable.FrameReceived(frame);
        ASSERT_EQ(launcher.launched.size(), 1u);
        EXPECT_EQ(launcher.launched[0], peer.ClientDir() / "DLOAD" / "Nets32.exe");
        // One message, the question: with a launcher the notice about the saved file is not shown.
        EXPECT_EQ(peer.prompts.Messages().size(), 1u);
        bool closeRequested = false;
        for (const auto& message : peer.queue.PendingMessages())
            closeRequested |= message.message == msg::WM_CLOSE && message.window == peer.mainFrame;
        EXPECT_EQ(closeRequested, closes);
    }
}

TEST_F(PacketFileTest, UncreatableFileDropsContentAndAsksNothing) {
    // A folder in the way of the file: it cannot be created.
    std::filesystem::create_directories(client.ClientDir() / "DLOAD" / "NETS32.EXE");
    AwaitingRequest();
    // 2000 bytes spread over four frames, all of which must be taken although nothing can be
    // stored. No file means no installer question, even for this name.
    Deliver(ServerFile("NETS32.EXE", Pattern(2000)));
    EXPECT_TRUE(prompts.Messages().empty());
    EXPECT_TRUE(Completed());
    EXPECT_TRUE(std::filesystem::is_directory(client.ClientDir() / "DLOAD" / "NETS32.EXE"));
}

} // namespace
} // namespace vnt::test
