/*
 * Checks the message tree of a forum area and the download that walks it. Arriving headers build
 * threads in a list, whose announced and loaded replies decide what a double click does and which
 * threads still need a request. The download first loads the missing replies, then asks for the
 * messages and hands each delivered one to a store. The tests play the server by adding headers,
 * delivering messages and calling the phase methods as the notices would.
 */
#include <gtest/gtest.h>

#include <limits>

#include "forms/RecordingSender.h"
#include "forms/script/Codes.h"
#include "forum/ForumDownload.h"
#include "forum/ForumThreads.h"
#include "forum/InMemoryMessageStore.h"
#include "platform/BitmapIds.h"
#include "platform/WindowMessages.h"
#include "widgets/OutlineList.h"

namespace vnt {
namespace {

// The list is declared before the threads because they are built over it and write into it.
class ForumThreadsTest : public ::testing::Test {
protected:
    ForumThreadsTest() {
        info.forumId = 4001;
        info.title = "Viaggi e vacanze";
        info.messagesRight = codes::RightReadWrite;
    }
    // The number at the start of the text is the count of replies announced. The zero after the
    // message number marks a root, and the last two numbers must agree for the header to be
    // accepted.
    void AddSample() {
        threads.AddMessageHeader("(2) Dolomiti", 101, 0, 1, 1);
        threads.AddMessageHeader("(0) Treni", 105, 0, 1, 1);
    }

    OForumInfo info;
    OutlineList list;
    ForumThreads threads{list};
};

TEST_F(ForumThreadsTest, HeadersOfTheCurrentAreaBuildThreadsAndCountAnnouncedReplies) {
    AddSample();
    EXPECT_FALSE(threads.AddMessageHeader("(5) Altrove", 300, 0, 2, 1)) << "another area";
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetItem(0)->Picture(), bitmaps::FolderClosed);
    EXPECT_EQ(list.GetItem(0)->CountText(), "2");
    EXPECT_EQ(list.GetItem(1)->Picture(), bitmaps::Message) << "a root announced with no replies";
    // Each root counts itself and its announced replies: (1 + 2) + (1 + 0) = 4. Replies arriving
    // later must not be added again.
    EXPECT_EQ(threads.MessageCount(), 4);

    threads.AddMessageHeader("RE: Dolomiti", 102, 101, 1, 1);
    threads.AddMessageHeader("RE: RE: Dolomiti", 103, 102, 1, 1);
    EXPECT_EQ(threads.MessageCount(), 4) << "replies were counted with their thread";
    EXPECT_EQ(list.FindByNumber(103)->Parent()->Number(), 102u);

    threads.AddMessageHeader("Orfano", 900, 899, 1, 1);
    EXPECT_EQ(list.FindByNumber(900)->Level(), 1) << "a reply without its thread is a thread of its own";

    threads.Clear();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(threads.MessageCount(), 0);
}

TEST_F(ForumThreadsTest, AnnouncedReplyCountsBeyondAnyForumStopAtTheirBound) {
    threads.AddMessageHeader(" 99999999999999999999 Tante", 1, 0, 1, 1);
    EXPECT_EQ(list.GetItem(0)->CountText(), "999999");
    // Each header adds 999999 replies and itself, a million. With the first one there are 4999,
    // nearly five thousand million, far beyond what an int holds.
    for (std::uint32_t number = 2; number < 5000; ++number)
        threads.AddMessageHeader(" 999999 Ancora", number, 0, 1, 1);
    EXPECT_EQ(threads.MessageCount(), std::numeric_limits<int>::max()) << "the total saturates";
}

// Row 0 announces two replies but has none loaded, so they must be fetched first. Row 1 announces
// none and opens as a message. Once a reply is loaded row 0 opens and closes, and a row past the
// end does nothing.
TEST_F(ForumThreadsTest, DoubleClickReadsRetrievesOrToggles) {
    AddSample();
    EXPECT_EQ(threads.DoubleClickAction(0), ForumThreads::Click::RetrieveReplies);
    EXPECT_EQ(threads.DoubleClickAction(1), ForumThreads::Click::Read);
    threads.AddMessageHeader("RE: Dolomiti", 102, 101, 1, 1);
    EXPECT_EQ(threads.DoubleClickAction(0), ForumThreads::Click::Toggle) << "replies already loaded";
    EXPECT_EQ(threads.DoubleClickAction(9), ForumThreads::Click::Nothing);
}

TEST_F(ForumThreadsTest, RequestsCarryTheForumsWords) {
    EXPECT_EQ(ReadMessageRequest(info, 102).command, "GETMESSAGE 102");
    EXPECT_EQ(ReadMessageRequest(info, 102).name.code, 33);
    // Read permission without writing adds NOREPLY, and news adds NEWS before it. Asking for
    // replies passes an empty quoted date followed by the number of the thread.
    info.messagesRight = codes::RightRead;
    info.news = true;
    EXPECT_EQ(ReadMessageRequest(info, 102).command, "GETMESSAGE NEWS NOREPLY 102");
    const ServerRequest replies = RetrieveRepliesRequest(info, 7, 101);
    EXPECT_EQ(replies.command, "RETRIEVEMSG NEWS 4001 7 \"\" 101");
    EXPECT_EQ(replies.name.code, 34);
    EXPECT_TRUE(replies.waitsForAnswer);
}

class ForumDownloadTest : public ForumThreadsTest {
protected:
    static constexpr WindowHandle Page = 9;
    // The callbacks write into the fixture's own members, so a test can read the percentages, the
    // label and how often the progress window was closed.
    ForumDownloadTest() {
        ui.page = Page;
        ui.setProgress = [this](int percent) { progress.push_back(percent); };
        ui.setLabel = [this](const std::string& text) { label = text; };
        ui.closeProgress = [this] { ++closed; };
    }
    ForumMessageFields Delivered(std::int32_t number) {
        ForumMessageFields fields;
        fields.number = number;
        fields.sender = "mrossi";
        fields.text = "testo " + std::to_string(number);
        return fields;
    }

    test::RecordingSender sender;
    InMemoryMessageStore store;
    bool downloadMode = false;
    ForumDownloadUi ui;
    std::vector<int> progress;
    std::string label;
    int closed = 0;
};

TEST_F(ForumDownloadTest, FirstPhaseLoadsRepliesThenEveryMessageIsStored) {
    AddSample();
    ForumDownload download(threads, sender, store, downloadMode, ui);
    download.Prepare(info, 1, "Italia");
    // A first argument of 1 starts the phase and 0 continues it after a notice; a second argument
    // other than 0 is progress. Thread 105 announces no replies, so 101 is the one thread asked
    // for.
    download.OnFirstPhase(1, 0);
    ASSERT_EQ(sender.requests.size(), 1u);
    EXPECT_EQ(sender.requests[0].command, "RETRIEVEMSG 4001 1 \"\" 101");
    EXPECT_EQ(sender.requests[0].notifyMessage, msg::ForumDownloadStep);
    EXPECT_EQ(sender.requests[0].notifyWindow, Page);
    EXPECT_EQ(progress.back(), 25);

    threads.AddMessageHeader("RE: Dolomiti", 102, 101, 1, 1);
    threads.AddMessageHeader("RE: Dolomiti", 104, 101, 1, 1);
    download.OnFirstPhase(0, 40); // a progress report: ignored
    EXPECT_EQ(sender.requests.size(), 1u);
    download.OnFirstPhase(0, 0);
    EXPECT_EQ(label, ForumDownload::DownloadingLabel);
    EXPECT_TRUE(downloadMode);
    ASSERT_EQ(sender.requests.size(), 2u);
    EXPECT_EQ(sender.requests[1].command, "GETMESSAGE 101");
    EXPECT_EQ(sender.requests[1].notifyMessage, msg::ForumDownloadDone);

    // The numbers follow the list from top to bottom, with the replies to 101 before the next root
    // 105. The message is delivered before its completion notice, and the fourth pair ends the
    // download.
    for (std::int32_t number : {101, 102, 104, 105}) {
        download.Store(Delivered(number));
        download.OnSecondPhase(0, 0);
    }
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(downloadMode);
    EXPECT_FALSE(store.IsOpen());
    const auto& stored = store.Messages("Viaggi e vacanze", "Italia");
    ASSERT_EQ(stored.size(), 4u);
    EXPECT_EQ(stored[1].number, 102u);
    // The parent comes from the tree, as the delivered fields do not set one. Being a root, 101 is
    // stored with parent 0.
    EXPECT_EQ(stored[1].parentNumber, 101u);
    EXPECT_EQ(stored[1].headerLine, "RE: Dolomiti");
    EXPECT_EQ(stored[0].parentNumber, 0u);
    EXPECT_EQ(stored[3].text, "testo 105");
}

TEST_F(ForumDownloadTest, EmptyListGoesStraightToTheSecondPhaseAndCancelStopsIt) {
    ForumDownload download(threads, sender, store, downloadMode, ui);
    download.Prepare(info, 1, "Italia");
    download.OnFirstPhase(1, 0);
    EXPECT_TRUE(sender.requests.empty());
    // With no threads the first phase runs into the second within the same call, which finds
    // nothing to ask for and closes the progress window.
    EXPECT_EQ(closed, 1) << "nothing to download";

    AddSample();
    // One download object serves several runs, each started by Prepare.
    download.Prepare(info, 1, "Italia");
    download.OnFirstPhase(1, 0);
    threads.AddMessageHeader("RE: Dolomiti", 102, 101, 1, 1);
    download.OnFirstPhase(0, 0);
    download.Store(Delivered(101));
    download.Cancel();
    download.OnSecondPhase(0, 0);
    // The count is taken after the cancel so that the next delivery can be shown to send nothing
    // more. That delivery, 102, is not kept, which leaves 101 as the one stored message.
    const std::size_t sent = sender.requests.size();
    download.Store(Delivered(102));
    EXPECT_EQ(sender.requests.size(), sent);
    EXPECT_FALSE(downloadMode) << "the store closes with the next message after Annulla";
    EXPECT_FALSE(store.IsOpen());
    EXPECT_EQ(store.Messages("Viaggi e vacanze", "Italia").size(), 1u) << "what was stored stays";
}

// A store that refuses every area, as FORUMMSG.STG does while the offline
// reader holds it.
class RefusingStore final : public OMessageStore {
public:
    bool Open(const std::string&, const std::string&) override { return false; }
    bool Add(std::uint32_t, const std::string&, std::uint32_t, const StoredMessageRecord&,
             const std::string&) override {
        return false;
    }
    void Close() override {}
    bool IsOpen() const override { return false; }
};

TEST_F(ForumDownloadTest, RefusedStoreEndsTheDownloadAndSaysSo) {
    AddSample();
    RefusingStore refusing;
    int refusals = 0;
    // Set before the download is built, so the callback is in place when the refusal comes.
    ui.storeUnavailable = [&] { ++refusals; };
    ForumDownload download(threads, sender, refusing, downloadMode, ui);
    download.Prepare(info, 1, "Italia");
    download.OnFirstPhase(1, 0);
    threads.AddMessageHeader("RE: Dolomiti", 102, 101, 1, 1);
    download.OnFirstPhase(0, 0);

    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(downloadMode);
    // Fetching the replies needs no store, so that request has already gone out. The refusal stops
    // the run before the first GETMESSAGE, and the download mode ends up off.
    ASSERT_EQ(sender.requests.size(), 1u) << "no message is asked for when it cannot be kept";
    EXPECT_EQ(sender.requests[0].command, "RETRIEVEMSG 4001 1 \"\" 101");
}

} // namespace
} // namespace vnt
