/*
 * Exercises the download manager with a real list document and real ini files, but with fake
 * requests, display and indicators. Adding an entry makes the document hint its view, which passes
 * the entry to the manager; the manager shows a line and, when idle and not paused, submits a
 * request. The tests then play the server through OnNotify: (0, 0) completes the running request,
 * and (n, 1) reports n percent. Completion removes the entry and starts the next, so the sent
 * commands show how the queue moved.
 */
#include <gtest/gtest.h>

#include "download/CDloadDoc.h"
#include "download/DloadDisplay.h"
#include "download/DloadManager.h"
#include "download/DownloadRequests.h"
#include "forms/model/CurrentTarget.h"
#include "net/MainFrameIndicators.h"
#include "platform/Directories.h"
#include "platform/DocumentView.h"
#include "platform/ProfileFile.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDirectory.h"

namespace vnt {
namespace {

// One accepted request; a refused one leaves no record.
struct SentRequest {
    int code;
    std::string command;
    std::uint32_t message;
    WindowHandle window;
};

class FakeRequests final : public DownloadRequests {
public:
    // Hands out rising handles, or NoRequest without recording anything when refuse is set. The
    // command is copied because a string_view does not own its text and could outlive it in the
    // record.
    int Submit(const RequestName& name, std::string_view command, std::uint32_t message,
               WindowHandle window) override {
        if (refuse)
            return NoRequest;
        sent.push_back({name.code, std::string(command), message, window});
        return nextHandle++;
    }
    bool AnyAwaitingAnswer() const override { return awaiting; }
    std::filesystem::path LastReceivedFile() const override { return lastReceived; }

    std::vector<SentRequest> sent;
    // The first accepted request thus gets handle 3, the number expected later in "KILLSRVREQ 3".
    int nextHandle = 3;
    bool refuse = false;
    bool awaiting = false;
    std::filesystem::path lastReceived;
};

class FakeDisplay final : public DloadDisplay {
public:
    void AppendLine(const std::string& text) override { lines.push_back(text); }
    // Later lines move up, so an index is valid only for the list as it stands at the call.
    void RemoveLine(int index) override { lines.erase(lines.begin() + index); }
    void ShowRunningName(const std::string& name) override { running = name; }
    void ShowPercentage(const std::string& text) override { percentage = text; }
    void ShowRunningDetails(const std::string& text) override { details = text; }
    void ShowTotals(int count, int total) override {
        files = count;
        kilobytes = total;
    }

    std::vector<std::string> lines;
    std::string running, percentage, details;
    // -1 means that no totals were shown yet, which keeps that apart from a reported total of
    // zero.
    int files = -1, kilobytes = -1;
};

class FakeIndicators final : public MainFrameIndicators {
public:
    void SetOnlineIndicator(bool) override {}
    void SetWaitingIndicator(bool on) override { waiting = on; }
    void SetTransferIndicator(bool on) override { transfer = on; }
    // Each flag starts opposite to its first expected change: transfer has to be switched on,
    // waiting has to be switched off.
    bool waiting = true, transfer = false;
};

// The view as the window is: new entries become lines, resume hints resume.
class ManagerView final : public DocumentView {
public:
    // Closes the loop from document to manager. A hint for a new entry is passed on only if it
    // carries an ODloadItem, and hints are ignored until a manager is set.
    void OnUpdate(std::intptr_t hint, CObject* object) override {
        if (!manager)
            return;
        if (hint == CDloadDoc::HintNewItem)
            if (auto* item = dynamic_cast<ODloadItem*>(object))
                manager->OnNewItem(*item);
        if (hint == CDloadDoc::HintResume)
            manager->Resume();
    }
    void ActivateFrame(ShowCommand) override {}
    void DestroyFrame() override { Detach(); }
    DloadManager* manager = nullptr;
};

class DloadManagerTest : public ::testing::Test {
protected:
    // The callbacks capture this: one records what would be opened for viewing, the other returns
    // the hand-moved clock.
    DloadManagerTest()
        : directories(dir.Folder("windows"), dir.Path(), "vnt"), settings(dir.File("windows/VNT.INI")),
          list(dir.File("dload.ini"), target, prompts),
          manager(DloadEnvironment{list, requests, prompts, settings, directories, &indicators,
                                   [this](const std::string& path, const std::string& extension) {
                                       viewed.emplace_back(path, extension);
                                   },
                                   [this] { return clock; }},
                  display) {
        // Handle 7 is what the submitted requests must name as the window to notify.
        manager.SetWindow(7);
        // Set before the view is attached, so that no hint from the list finds the view without
        // its manager.
        view.manager = &manager;
        list.AddView(view);
    }

    // The list starts paused. Lifting the pause sends no hint and so starts nothing by itself; the
    // next added entry does.
    void Unpause() { list.SetPaused(false); }

    // The declaration order matters: members are initialised from top to bottom, and the manager
    // is handed the list, requests, display and others declared above it.
    test::TempDirectory dir;
    Directories directories;
    ProfileFile settings;
    CurrentTarget target;
    ScriptedPrompts prompts;
    FakeRequests requests;
    FakeDisplay display;
    FakeIndicators indicators;
    std::vector<std::pair<std::string, std::string>> viewed;
    // Time moves only when a test adds to it, which makes speeds and remaining times exact without
    // sleeping.
    std::chrono::steady_clock::time_point clock{};
    CDloadDoc list;
    DloadManager manager;
    ManagerView view;
};

TEST_F(DloadManagerTest, TwelveKilobyteEntryWhileIdleShowsItsLineAndIsDownloaded) {
    Unpause();
    // The list is idle and not paused, so this one call shows the line and also submits the
    // request.
    list.AddOfferedFile(123, "a.zip", 12, false);
    EXPECT_EQ(display.lines, (std::vector<std::string>{"12K\ta.zip"}));
    EXPECT_EQ(display.files, 1);
    EXPECT_EQ(display.kilobytes, 12);
    ASSERT_EQ(requests.sent.size(), 1u);
    EXPECT_EQ(requests.sent[0].code, 13);
    EXPECT_EQ(requests.sent[0].command, "DOWNLOAD 123");
    EXPECT_EQ(requests.sent[0].message, msg::DownloadNotify);
    EXPECT_EQ(requests.sent[0].window, 7u);
    EXPECT_TRUE(manager.IsDownloading());
    EXPECT_EQ(manager.DownloadRequest(), 3);
    EXPECT_EQ(display.running, "a.zip");
    EXPECT_EQ(display.percentage, "0%");
    EXPECT_TRUE(indicators.transfer);
}

TEST_F(DloadManagerTest, EachSectionSendsItsCommand) {
    Unpause();
    list.AddMailItem(5, "mail", 1, false);
    // Completes the mail so that the manager is idle when the message is added.
    manager.OnNotify(0, 0);
    list.AddItem(6, "msg", 9, 1, DloadSection::Messages, false, false, {});
    manager.OnNotify(0, 0);
    ASSERT_EQ(requests.sent.size(), 2u);
    EXPECT_EQ(requests.sent[0].command, "DLOADMAIL 5");
    EXPECT_EQ(requests.sent[1].command, "DLOADMSG 6");
}

TEST_F(DloadManagerTest, PausedListWaitsUntilRestart) {
    list.AddOfferedFile(1, "a.zip", 1, false);
    list.AddOfferedFile(2, "b.zip", 1, false);
    EXPECT_TRUE(requests.sent.empty());
    // The resume hint reaches the manager through the view, which lifts the pause and starts the
    // first entry, not the last added.
    list.Restart();
    ASSERT_EQ(requests.sent.size(), 1u);
    EXPECT_EQ(requests.sent[0].command, "DOWNLOAD 1");
    EXPECT_FALSE(list.IsPaused());
}

TEST_F(DloadManagerTest, UserPauseSurvivesRestartUntilResumed) {
    Unpause();
    list.AddOfferedFile(1, "a.zip", 1, false);
    list.AddOfferedFile(2, "b.zip", 1, false);
    // Answers are scripted beforehand because the question is asked inside the call.
    prompts.ScriptAnswer(PromptAnswer::Yes);
    // The running a.zip goes on; what is held back is the start of the following entry.
    manager.Pause(NoWindow);
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].text, "Sei sicuro di voler fermare lo scaricamento del prossimo file?");
    manager.OnNotify(0, 0); // a.zip arrives; b.zip waits
    EXPECT_EQ(requests.sent.size(), 1u);
    // Restart must not override a pause chosen by the user; only the explicit Resume below lifts
    // it.
    list.Restart();
    EXPECT_EQ(requests.sent.size(), 1u);
    manager.Resume();
    ASSERT_EQ(requests.sent.size(), 2u);
    EXPECT_EQ(requests.sent[1].command, "DOWNLOAD 2");
    EXPECT_FALSE(list.IsHeldByUser());
}

TEST_F(DloadManagerTest, ResumeArgumentsOnlyForTheNamedPartialFileThatFits) {
    struct Case {
        const char* name;
        std::string itemName;
        std::string lastFilename;
        std::size_t partialLength;
        std::int32_t kilobytes;
        std::string expected;
    };
    // Resuming needs a remembered name equal to the entry's apart from case, a partial file that
    // is not empty and not longer than announced, and a name without blanks, since blanks separate
    // the command's arguments. The command carries the remembered spelling, as in "B.ZIP". For the
    // length case, 8193 bytes is more than 7 KB and even one byte over 8 KB.
    const std::vector<Case> cases{
        {"partial-named", "b.zip", "b.zip", 4096, 10, "DOWNLOAD 9 b.zip 4096"},
        {"other-case", "b.zip", "B.ZIP", 4096, 10, "DOWNLOAD 9 B.ZIP 4096"},
        {"no-setting", "b.zip", "", 4096, 10, "DOWNLOAD 9"},
        {"another-file", "b.zip", "c.zip", 4096, 10, "DOWNLOAD 9"},
        {"empty-partial", "b.zip", "b.zip", 0, 10, "DOWNLOAD 9"},
        {"longer-than-announced", "b.zip", "b.zip", 8193, 7, "DOWNLOAD 9"},
        {"name-with-blank", "b .zip", "b .zip", 4096, 10, "DOWNLOAD 9"},
    };
    for (const Case& c : cases) {
        settings.WriteString("Download", "LastFilename", c.lastFilename);
        // Removes the previous case's partial file, which could otherwise satisfy this one.
        std::filesystem::remove_all(dir.Path() / "DLOAD");
        dir.Write("DLOAD/" + c.lastFilename + ".part", std::string(c.partialLength, 'x'));
        ODloadItem item;
        item.id = 9;
        item.name = c.itemName;
        item.size = c.kilobytes;
        requests.sent.clear();
        // The item is not in the list, and earlier cases never complete: StartDownload itself does
        // not refuse while another download is running.
        ASSERT_TRUE(manager.StartDownload(item)) << c.name;
        EXPECT_EQ(requests.sent.at(0).command, c.expected) << c.name;
    }
}

TEST_F(DloadManagerTest, CompletionRemovesTheLineAndStartsTheNext) {
    Unpause();
    list.AddOfferedFile(1, "a.zip", 12, false);
    list.AddOfferedFile(2, "b.txt", 3, true);
    // The running file counts towards the total: 12 + 3 = 15.
    EXPECT_EQ(display.kilobytes, 15);
    // A progress report changes the percentage but leaves the queue alone.
    manager.OnNotify(50, 1);
    EXPECT_EQ(display.percentage, "50%");
    manager.OnNotify(0, 0);
    EXPECT_EQ(display.lines, (std::vector<std::string>{"3K\tb.txt"}));
    EXPECT_EQ(display.files, 1);
    EXPECT_EQ(display.kilobytes, 3);
    EXPECT_EQ(list.FindItem(1, dload::OriginOfferedFile), nullptr);
    ASSERT_EQ(requests.sent.size(), 2u);
    EXPECT_EQ(requests.sent[1].command, "DOWNLOAD 2");
    // a.zip was added without the wish to be shown on arrival.
    EXPECT_TRUE(viewed.empty());

    // The file must exist before the completion is reported, because the manager looks for it
    // then. The extension is passed on without its dot.
    requests.lastReceived = dir.Write("DLOAD/b.txt", "text");
    manager.OnNotify(0, 0);
    ASSERT_EQ(viewed.size(), 1u);
    EXPECT_EQ(viewed[0].first, dir.File("DLOAD/b.txt").string());
    EXPECT_EQ(viewed[0].second, "txt");
    EXPECT_TRUE(display.lines.empty());
    EXPECT_FALSE(manager.IsDownloading());
    EXPECT_FALSE(indicators.transfer);
    EXPECT_FALSE(indicators.waiting);
    EXPECT_EQ(display.running, "");
    EXPECT_EQ(display.percentage, "");
    EXPECT_FALSE(ProfileFile(dir.File("dload.ini")).HasKey("Files", "DL00000002"));
}

TEST_F(DloadManagerTest, NothingIsShownWhenTheFileDidNotArriveOrWasStopped) {
    Unpause();
    list.AddOfferedFile(1, "a.txt", 1, true);
    list.AddOfferedFile(2, "b.txt", 1, true);
    // a.txt should be shown on arrival, but the reported path has no file behind it.
    requests.lastReceived = dir.File("DLOAD/a.txt"); // never written
    manager.OnNotify(0, 0);
    // This time a file does exist, but the user stops the download, so the older file must not be
    // shown as if it had just arrived.
    requests.lastReceived = dir.Write("DLOAD/old-b.txt", "an older file");
    prompts.ScriptAnswer(PromptAnswer::Yes);
    prompts.ScriptAnswer(PromptAnswer::Yes);
    manager.DeleteLines({0}, NoWindow);
    manager.OnNotify(0, 0);
    EXPECT_TRUE(viewed.empty());
    EXPECT_TRUE(display.lines.empty());
}

TEST_F(DloadManagerTest, RunningLineShowsBytesSpeedAndTimeLeft) {
    Unpause();
    list.AddOfferedFile(1, "big.zip", 1000, false);
    // 25% of 1000 KB is 250 KB; over 10 seconds that is 25 KB/s, and the missing 750 KB take
    // another 30 seconds.
    clock += std::chrono::seconds(10);
    manager.OnNotify(25, 1);
    EXPECT_EQ(display.details, "250 KB di 1000 KB - 25 KB/s - 0:30 rimanenti");
    // Amounts are passed in bytes: 2048 shows as 2 KB. With nothing received, speed and remaining
    // time are left out.
    EXPECT_EQ(DloadDetailsText(0, 2048, 0), "0 KB di 2 KB");
}

TEST_F(DloadManagerTest, AContinuedFileCountsWhatItHeldButNotForTheSpeed) {
    Unpause();
    settings.WriteString("Download", "LastFilename", "big.zip");
    // 600 KB are 614400 bytes, the position the command asks to continue from.
    dir.Write("DLOAD/big.zip.part", std::string(600 * 1024, 'x'));
    list.AddOfferedFile(1, "big.zip", 1000, false);
    ASSERT_EQ(requests.sent.back().command, "DOWNLOAD 1 big.zip 614400");
    // The percentage refers to the missing part: 200 KB of 400 arrived, making 800 with the 600
    // held. Speed counts only the new 200 KB, so 20 KB/s, and the last 200 KB need 10 seconds.
    clock += std::chrono::seconds(10);
    manager.OnNotify(50, 1); // half of the missing 400 KB
    EXPECT_EQ(display.details, "800 KB di 1000 KB - 20 KB/s - 0:10 rimanenti");
}

TEST_F(DloadManagerTest, DeletingTheRunningLineAsksTheServerToStopAndKeepsTheLine) {
    Unpause();
    list.AddOfferedFile(1, "a.zip", 12, false);
    list.AddOfferedFile(2, "b.zip", 5, false);
    list.AddOfferedFile(3, "c.zip", 7, false);
    prompts.ScriptAnswer(PromptAnswer::Yes);
    prompts.ScriptAnswer(PromptAnswer::Yes);
    manager.DeleteLines({2, 0}, NoWindow);
    ASSERT_EQ(prompts.Messages().size(), 2u);
    EXPECT_EQ(prompts.Messages()[0].text, "Sei sicuro di voler eliminare i file selezionati?");
    EXPECT_EQ(prompts.Messages()[0].title, "Richiesta conferma");
    EXPECT_EQ(prompts.Messages()[1].text,
              "Sei sicuro di voler eliminare il file attualmente in scaricamento?");
    ASSERT_EQ(requests.sent.size(), 2u);
    EXPECT_EQ(requests.sent[1].code, 35);
    // The number is the handle of the running request, not the id of the file.
    EXPECT_EQ(requests.sent[1].command, "KILLSRVREQ 3");
    EXPECT_EQ(display.lines, (std::vector<std::string>{"12K\ta.zip", "5K\tb.zip"}));
    EXPECT_EQ(display.files, 2);
    EXPECT_EQ(display.kilobytes, 17);
    // The stopped request completes: the line goes and the next one starts.
    manager.OnNotify(0, 0);
    EXPECT_EQ(display.lines, (std::vector<std::string>{"5K\tb.zip"}));
    EXPECT_EQ(requests.sent.back().command, "DOWNLOAD 2");
}

TEST_F(DloadManagerTest, DeleteDeclinedOrWithoutSelectionChangesNothing) {
    // The list is still paused, so this entry is shown but not requested.
    list.AddOfferedFile(1, "a.zip", 12, false);
    // With nothing selected, not even the question is asked.
    manager.DeleteLines({}, NoWindow);
    EXPECT_TRUE(prompts.Messages().empty());
    prompts.ScriptAnswer(PromptAnswer::No);
    manager.DeleteLines({0}, NoWindow);
    EXPECT_EQ(display.lines.size(), 1u);
    EXPECT_NE(list.FindItem(1, dload::OriginOfferedFile), nullptr);
    // Not downloading (paused): the first line goes at once.
    prompts.ScriptAnswer(PromptAnswer::Yes);
    // One scripted answer is enough: the second question belongs to a running download.
    manager.DeleteLines({0}, NoWindow);
    EXPECT_TRUE(display.lines.empty());
    EXPECT_EQ(display.kilobytes, 0);
    EXPECT_TRUE(requests.sent.empty());
}

TEST_F(DloadManagerTest, FileInformationOnlyForOneLineOfSectionFiles) {
    list.AddOfferedFile(41, "a.zip", 1, false);
    list.AddMailItem(42, "mail", 1, false);
    // Refused for two lines, then for the mail line alone. The accepted request goes out although
    // the list is paused and nothing is downloading.
    EXPECT_FALSE(manager.RequestFileInformation({0, 1}));
    EXPECT_FALSE(manager.RequestFileInformation({1}));
    EXPECT_TRUE(manager.RequestFileInformation({0}));
    ASSERT_EQ(requests.sent.size(), 1u);
    EXPECT_EQ(requests.sent[0].code, 14);
    EXPECT_EQ(requests.sent[0].command, "GETITEMINFO 41");
}

TEST_F(DloadManagerTest, NoFreeRequestLeavesTheListWaiting) {
    Unpause();
    // A refused request must leave the entry queued and the manager idle, so that a later start
    // can try again.
    requests.refuse = true;
    list.AddOfferedFile(1, "a.zip", 1, false);
    EXPECT_FALSE(manager.IsDownloading());
    requests.refuse = false;
    // The new arrival triggers another attempt, which takes the first entry of the queue and not
    // the one just added.
    list.AddOfferedFile(2, "b.zip", 1, false);
    ASSERT_EQ(requests.sent.size(), 1u);
    EXPECT_EQ(requests.sent[0].command, "DOWNLOAD 1");
    manager.OnNotify(0, 0);
    EXPECT_EQ(display.lines, (std::vector<std::string>{"1K\tb.zip"}));
    EXPECT_EQ(requests.sent.back().command, "DOWNLOAD 2");
}

} // namespace
} // namespace vnt
