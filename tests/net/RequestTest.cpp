/*
 * Follows requests through the table: a handle is allocated, packets are added, Prepare sets how
 * the request ends, frames are drawn by priority, and the answer is taken in. The fixture plays
 * the server by cutting its own packets into frames and delivering them to the table. Results are
 * read from the request's state and from the messages left in the queue. A request without an
 * answer, or answered without a command, frees itself; one answered with a command stays until it
 * is completed or reused for a reply.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "NetFixture.h"
#include "net/MainFrameIndicators.h"
#include "net/OCommandPacket.h"
#include "net/ODataPacket.h"
#include "platform/WindowMessages.h"

namespace vnt::test {
namespace {

// Passed to Prepare so that a test can pick out the request's own notices from the queue by this
// number.
constexpr std::uint32_t Notify = msg::WM_USER + 777;

// Keeps the transfer changes in order, repeats included, and ignores the other two indicators.
class RecordingIndicators : public MainFrameIndicators {
public:
    void SetOnlineIndicator(bool) override {}
    void SetWaitingIndicator(bool) override {}
    void SetTransferIndicator(bool on) override { transfer.push_back(on); }
    std::vector<bool> transfer;
};

class RequestTest : public NetFixture {
protected:
    PacketEnvironment& Server() { return serverEnvironment; }

    // A request that sent one command and now waits for its answer.
    int Awaiting(int nameCode, std::uint32_t message = Notify) {
        // A plain client request with a single command. The expectations inside report a failure
        // but do not stop the calling test.
        const int handle = table.CreateRequest(ORequest::ClientKind, nameCode, 4);
        ORequest& request = table.Get(handle);
        EXPECT_TRUE(request.AddCommand("GO CINEMA"));
        request.Prepare(true, message, window);
        request.SetState(ORequest::Sending);
        // The last frame drawn is what moves a waiting request from Sending to AwaitingAnswer.
        DrainRequest(request);
        EXPECT_EQ(request.GetState(), ORequest::AwaitingAnswer);
        queue.ClearDelivered();
        return handle;
    }

    // Builds an answer as the server would send it. The count belongs in the first packet of an
    // answer, so for later packets the tests pass 0.
    std::vector<OFrame> ServerCommand(const std::string& text, unsigned handle, unsigned number,
                                      unsigned count, unsigned priority = 4) {
        OCommandPacket packet(serverEnvironment);
        EXPECT_TRUE(packet.SetText(text));
        return CutIntoFrames(packet, handle, number, count, priority);
    }

    std::vector<OFrame> ServerData(const std::string& bytes, std::uint8_t tag, unsigned handle,
                                   unsigned number, unsigned count, unsigned priority = 4) {
        ODataPacket packet(serverEnvironment);
        EXPECT_TRUE(packet.SetData(bytes.data(), bytes.size(), tag));
        return CutIntoFrames(packet, handle, number, count, priority);
    }

    void Deliver(const std::vector<OFrame>& frames) {
        for (const OFrame& frame : frames)
            table.FrameReceived(frame);
    }

    // Reads the pending messages without removing them, so a second call returns the earlier ones
    // again. Tests that look for the newest notice therefore take the last element.
    std::vector<PolledMessageQueue::Message> Posted(std::uint32_t message) const {
        std::vector<PolledMessageQueue::Message> found;
        for (const auto& pending : queue.PendingMessages())
            if (pending.message == message)
                found.push_back(pending);
        return found;
    }

    // The order of these members matters: the window must exist before it is registered, and the
    // notice before the environment that is built from it.
    SilentWindow featureWindow;
    WindowHandle window = queue.Register(featureWindow);
    InstallerLocationNotice serverNotice{client.context};
    PacketEnvironment serverEnvironment{client.context, serverNotice, {}};
};

TEST_F(RequestTest, AllocationTakesTheLowestFreeHandleAndNeverZero) {
    EXPECT_EQ(table.AllocateRequest(2, 19, 4), 1);
    EXPECT_EQ(table.AllocateRequest(2, 19, 4), 2);
    EXPECT_EQ(table.AllocateRequest(2, 19, 4), 3);
    // Freeing 2 leaves a gap below 3, and the next allocation must fill it instead of going on to
    // 4. Handle 0 stays free throughout; the reply tests use it for requests that start at the
    // server.
    table.Get(2).Reset();
    EXPECT_EQ(table.AllocateRequest(2, 30, 4), 2);
    const ORequest& request = table.Get(2);
    EXPECT_EQ(request.GetState(), ORequest::Created);
    EXPECT_EQ(request.GetKind(), 2);
    EXPECT_EQ(request.GetNameCode(), 30);
    EXPECT_EQ(request.GetPriority(), 4u);
    EXPECT_EQ(table.Get(0).GetState(), ORequest::Free);
}

// A handle has four bits in the frame id and 0 is not given out, which leaves 1 to 15. The message
// appears with the sixteenth attempt and not with the one that fills the table.
TEST_F(RequestTest, FullTableShowsTheWarningAndRefuses) {
    for (int i = 1; i <= 15; ++i)
        ASSERT_EQ(table.AllocateRequest(2, 19, 4), i);
    EXPECT_TRUE(prompts.Messages().empty());
    EXPECT_EQ(table.AllocateRequest(2, 19, 4), -1);
    ASSERT_EQ(prompts.Messages().size(), 1u);
    const MessageBoxRequest& box = prompts.Messages()[0];
    EXPECT_EQ(box.title, "VNT Client - Avviso");
    EXPECT_EQ(box.text, "Non \xE8 possibile inoltrare a Varneta ulteriori richieste.\nRiprovare l'operazione "
                        "dopo che altre richieste siano state esaudite.");
    EXPECT_EQ(box.icon, PromptIcon::Exclamation);
}

// CreateRequest looks for a request in use with the same name code, while AllocateRequest does
// not. Number 2 is reset again, so that the code is held by the first request alone and its
// completion is what makes the code available.
TEST_F(RequestTest, DuplicateNameCodeIsRefusedSilentlyUntilCompleted) {
    const int first = table.CreateRequest(2, 5, 4);
    ASSERT_EQ(first, 1);
    EXPECT_EQ(table.CreateRequest(2, 5, 4), -1);
    EXPECT_EQ(table.AllocateRequest(2, 5, 4), 2) << "the creator may skip the check";
    table.Get(2).Reset();
    EXPECT_TRUE(prompts.Messages().empty());

    ORequest& request = table.Get(first);
    request.AddCommand("GETMAIL");
    request.Prepare(true, 0, NoWindow);
    request.SetState(ORequest::Sending);
    DrainRequest(request);
    // An answer of data without a command needs no further handling, so the request is freed as
    // soon as it has arrived.
    Deliver(ServerData("x", 1, first, 0, 1));
    EXPECT_EQ(request.GetState(), ORequest::Free);
    EXPECT_EQ(table.CreateRequest(2, 5, 4), 1);
}

// A named request brings its own name code, priority and choice of check. A refused creation uses
// up no handle, so the numbers go 1, 2, 3, 4 with one refusal in between.
TEST_F(RequestTest, NamedRequestsApplyTheirOwnCheck) {
    EXPECT_EQ(table.Create(request::GetMail), 1);
    EXPECT_EQ(table.Create(request::GetMail), -1);
    EXPECT_EQ(table.Create(request::Interpreter), 2);
    EXPECT_EQ(table.Create(request::Interpreter), 3) << "code 19 skips the check";
    EXPECT_EQ(table.Get(1).GetPriority(), 4u);
    EXPECT_EQ(table.Create(request::Download), 4);
    EXPECT_EQ(table.Get(4).GetPriority(), 1u);
    EXPECT_EQ(table.Get(4).GetKind(), ORequest::ClientKind);
}

TEST_F(RequestTest, QueuedRequestsGoByPriorityThenHandle) {
    // Handles 1 to 7 get these priorities in turn. After four are reset, 3 and 7 remain with
    // priority 4 and 5 with priority 2; the larger number goes first and equal ones by handle,
    // which gives 3, 7, 5.
    const unsigned priorities[] = {1, 1, 4, 1, 2, 1, 4};
    for (unsigned priority : priorities)
        table.AllocateRequest(2, 19, priority);
    for (int handle : {1, 2, 4, 6})
        table.Get(handle).Reset();
    for (int handle : {3, 5, 7}) {
        ORequest& request = table.Get(handle);
        request.AddCommand("NEWS");
        request.Prepare(false, Notify, window);
        request.SetState(ORequest::Queued);
    }
    std::vector<int> order;
    // Each drained request frees itself, so three steps are enough. The limit of ten keeps the
    // test from running forever if one were chosen again and again.
    for (int step = 0; step < 10; ++step) {
        const int next = table.ChooseNext();
        if (next == -1)
            break;
        order.push_back(next);
        DrainRequest(table.Get(next));
    }
    EXPECT_EQ(order, (std::vector<int>{3, 7, 5}));
}

TEST_F(RequestTest, HigherPriorityTakesOverFromTheSender) {
    table.AllocateRequest(2, 19, 2);
    table.AllocateRequest(2, 20, 4);
    ORequest& low = table.Get(1);
    // 2000 bytes make four frames: 502, 508, 508 and 482. One is drawn before the switch, so three
    // must follow after it.
    low.AddCommand(Pattern(2000));
    low.Prepare(false, Notify, window);
    low.SetState(ORequest::Sending);
    ASSERT_TRUE(low.NextFrame(1));
    ORequest& high = table.Get(2);
    high.AddCommand("GO");
    high.Prepare(false, Notify, window);
    high.SetState(ORequest::Queued);
    // A request already sending gives way between two frames; it need not finish its packet first.
    EXPECT_EQ(table.ChooseNext(), 2);
    DrainRequest(high);
    EXPECT_EQ(table.ChooseNext(), 1);
    EXPECT_EQ(DrainRequest(low).size(), 3u) << "the interrupted request goes on where it stopped";
}

TEST_F(RequestTest, RequestWithoutAnswerCompletesAfterItsLastFrame) {
    const int handle = table.CreateRequest(2, 2, 4);
    ORequest& request = table.Get(handle);
    request.AddCommand(Pattern(600));
    request.Prepare(false, Notify, window);
    request.SetState(ORequest::Queued);
    // Drawing the first frame is what turns Queued into Sending. The notice waits until the last
    // frame has been drawn.
    auto first = request.NextFrame(handle);
    ASSERT_TRUE(first);
    EXPECT_EQ(request.GetState(), ORequest::Sending);
    EXPECT_TRUE(Posted(Notify).empty());
    auto last = request.NextFrame(handle);
    ASSERT_TRUE(last);
    EXPECT_TRUE(last->IsLast());
    EXPECT_EQ(request.GetState(), ORequest::Free);
    const auto notices = Posted(Notify);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].window, window);
    // Both parameters at 0 mean completion. Progress notices carry 1 in lParam, so the two can be
    // told apart.
    EXPECT_EQ(notices[0].wParam, 0u);
    EXPECT_EQ(notices[0].lParam, 0);
    // A completed request has nothing more to send and returns an empty result.
    EXPECT_FALSE(request.NextFrame(handle));
}

TEST_F(RequestTest, DefaultNotificationGoesToTheMainFrame) {
    const int handle = table.CreateRequest(2, 2, 4);
    ORequest& request = table.Get(handle);
    request.AddCommand("ENDVISIT");
    // Message 0 asks for the default, which replaces the window as well: the one passed here is
    // ignored in favour of the main frame.
    request.Prepare(false, 0, window);
    EXPECT_EQ(request.GetNotificationMessage(), msg::RequestNotify);
    EXPECT_EQ(request.GetNotificationWindow(), client.mainFrame);
}

// The data was added first, but the command must lead. Byte 4 reads 0x21 for two packets, type 1,
// and then 0x02 for no count, type 2. The priority in byte 9 is likewise 2 in the first packet and
// 0 in the second.
TEST_F(RequestTest, PacketsAreSentCommandFirstAndOnlyTheFirstCarriesCountAndPriority) {
    const int handle = table.CreateRequest(2, 18, 2);
    ORequest& request = table.Get(handle);
    ASSERT_TRUE(request.AddData("body", 4, 3));
    ASSERT_TRUE(request.AddCommand("SENDMAIL"));
    request.Prepare(false, Notify, window);
    request.SetState(ORequest::Sending);
    const auto frames = DrainRequest(request);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].PacketNumber(), 0u);
    EXPECT_EQ(frames[0].GetWireImage()[4], 0x21);
    EXPECT_EQ(frames[0].GetWireImage()[9], 2);
    EXPECT_EQ(frames[1].PacketNumber(), 1u);
    EXPECT_EQ(frames[1].GetWireImage()[4], 0x02);
    EXPECT_EQ(frames[1].GetWireImage()[9], 0);
    EXPECT_EQ(frames[1].GetWireImage()[10], 3);
}

// It was told to wait for an answer, but with nothing sent none can come. It has to complete here,
// or it would hold its handle for good.
TEST_F(RequestTest, EmptyRequestCompletesWhenAskedForAFrame) {
    const int handle = table.CreateRequest(2, 2, 4);
    ORequest& request = table.Get(handle);
    request.Prepare(true, Notify, window);
    request.SetState(ORequest::Queued);
    EXPECT_FALSE(request.NextFrame(handle));
    EXPECT_EQ(request.GetState(), ORequest::Free);
    EXPECT_EQ(Posted(Notify).size(), 1u);
}

TEST_F(RequestTest, FramesAreRefusedOutsideTheAnswerStates) {
    const int handle = table.CreateRequest(2, 9, 4);
    ORequest& request = table.Get(handle);
    request.AddCommand(Pattern(700));
    const auto answer = ServerData("x", 1, handle, 0, 1);
    // The states are set directly, without the steps that lead to them. A refused frame must leave
    // the state as it was, so an answer arriving too early or too late cannot disturb a request
    // being built or sent.
    for (ORequest::State state :
         {ORequest::Created, ORequest::Answered, ORequest::Queued, ORequest::Sending}) {
        request.SetState(state);
        EXPECT_FALSE(table.FrameReceived(answer[0])) << "state " << static_cast<int>(state);
        EXPECT_EQ(request.GetState(), state);
    }
}

TEST_F(RequestTest, LongAnswerPostsEachPercentageOnce) {
    const int handle = Awaiting(5);
    Deliver(ServerData(Pattern(508 * 400), 7, handle, 0, 1)); // about four frames to a percent
    std::vector<std::uintptr_t> progress;
    for (const auto& notice : Posted(Notify)) {
        // Completion also posts this message, with 0 in lParam; counted as progress, it would
        // break the rising order.
        if (notice.lParam == 1) {
            progress.push_back(notice.wParam);
        }
    }
    ASSERT_FALSE(progress.empty());
    // The search finds the first neighbours where the left value is not smaller than the right.
    // Finding none means that the values rise strictly.
    EXPECT_TRUE(std::adjacent_find(progress.begin(), progress.end(), std::greater_equal<>()) ==
                progress.end())
        << "rising, without repeats";
    EXPECT_EQ(progress.back(), 100u);
    EXPECT_GE(progress.size(), 90u);
}

TEST_F(RequestTest, AnswerOfTwoPacketsCompletesAfterTheSecondWithProgress) {
    const int handle = Awaiting(5);
    ORequest& request = table.Get(handle);
    EXPECT_TRUE(table.AnyAwaitingAnswer());
    // The first packet carries the count of 2 and the priority 6; the second is sent with 0 for
    // both, which must not overwrite them.
    Deliver(ServerCommand(Pattern(1010), handle, 0, 2, 6));
    EXPECT_EQ(request.GetState(), ORequest::Receiving);
    EXPECT_EQ(request.GetPriority(), 6u) << "the answer's priority replaces the request's";
    // The command is complete, but may not run before the data that belongs to it has arrived.
    EXPECT_TRUE(Posted(msg::WM_COMMAND).empty());
    Deliver(ServerData(Pattern(600), 42, handle, 1, 0, 0));

    std::vector<std::uintptr_t> progress;
    for (const auto& notice : Posted(Notify)) {
        EXPECT_EQ(notice.window, window);
        EXPECT_EQ(notice.lParam, 1);
        progress.push_back(notice.wParam);
    }
    // Progress is counted per packet and starts again with the second: 502 of 1010 is 49, then
    // 100; 501 of 600 is 83, then 100.
    EXPECT_EQ(progress, (std::vector<std::uintptr_t>{49, 100, 83, 100}));

    EXPECT_EQ(request.GetState(), ORequest::Answered);
    EXPECT_TRUE(request.InReplyMode());
    EXPECT_FALSE(request.WaitsForAnswer());
    const auto commands = Posted(msg::WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].window, client.mainFrame);
    // The main frame is told to run the command and learns from lParam which request holds it.
    EXPECT_EQ(commands[0].wParam, msg::CommandRunReceived);
    EXPECT_EQ(commands[0].lParam, handle);
    EXPECT_EQ(request.GetCommandText(), Pattern(1010));
    ASSERT_NE(request.GetDataByTag(42), nullptr);
    EXPECT_EQ(*request.GetDataByTag(42), Pattern(600));
    EXPECT_EQ(request.GetDataByTag(41), nullptr);

    // An answered request is kept so that its command and data can be read. Completing it frees
    // the handle and posts the final notice.
    request.Complete();
    EXPECT_EQ(request.GetState(), ORequest::Free);
    const auto notices = Posted(Notify);
    EXPECT_EQ(notices.back().wParam, 0u);
    EXPECT_EQ(notices.back().lParam, 0);
    EXPECT_FALSE(table.AnyAwaitingAnswer());
}

// With no command to run, nobody would complete the request later, so the last frame does it and
// no WM_COMMAND is posted.
TEST_F(RequestTest, AnswerWithoutCommandCompletesAtOnce) {
    const int handle = Awaiting(14);
    Deliver(ServerData("INFO", 1, handle, 0, 1));
    EXPECT_EQ(table.Get(handle).GetState(), ORequest::Free);
    EXPECT_TRUE(Posted(msg::WM_COMMAND).empty());
    const auto notices = Posted(Notify);
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.back().wParam, 0u);
}

TEST_F(RequestTest, ReplyTravelsUnderTheSameHandle) {
    // The server opens this exchange on handle 0, which the client never allocates itself.
    Deliver(ServerCommand("ASK 1", 0, 0, 1));
    ORequest& request = table.Get(0);
    ASSERT_EQ(request.GetState(), ORequest::Answered);
    ASSERT_EQ(Posted(msg::WM_COMMAND).size(), 1u);
    EXPECT_EQ(Posted(msg::WM_COMMAND)[0].lParam, 0);

    ASSERT_TRUE(request.AddCommand("ANSWER 1"));
    // Prepare turns the answered request into an outgoing one and drops what was received. Without
    // that, the server's own command would be sent back along with the reply.
    request.Prepare(false, Notify, window);
    EXPECT_EQ(request.GetPacketCount(), 1);
    EXPECT_FALSE(request.GetCommandText()) << "the received packets are gone";
    request.SetState(ORequest::Sending);
    const auto frames = DrainRequest(request);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].Handle(), 0u);
    EXPECT_EQ(frames[0].HeaderPacketCount(), 1u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(frames[0].GetWireImage().data()) + 10, 8),
              "ANSWER 1");
    EXPECT_EQ(request.GetState(), ORequest::Free);
}

// A reply can itself wait for an answer. The second text must stand alone, with nothing left over
// from the first exchange or from the reply just sent.
TEST_F(RequestTest, ReplyThatWaitsTakesItsAnswerAfresh) {
    Deliver(ServerCommand("ASK 2", 0, 0, 1));
    ORequest& request = table.Get(0);
    request.AddCommand("ANSWER 2");
    request.Prepare(true, Notify, window);
    request.SetState(ORequest::Sending);
    DrainRequest(request);
    ASSERT_EQ(request.GetState(), ORequest::AwaitingAnswer);
    Deliver(ServerCommand("THANKS", 0, 0, 1));
    EXPECT_EQ(request.GetState(), ORequest::Answered);
    EXPECT_EQ(request.GetCommandText(), "THANKS");
}

TEST_F(RequestTest, TransferIndicatorOnForFilesOffAtCompletion) {
    RecordingIndicators indicators;
    client.context.indicators = &indicators;
    const auto source = client.Root() / "attach.txt";
    WriteFile(source, "attached");
    const int handle = table.CreateRequest(2, 27, 2);
    ORequest& request = table.Get(handle);
    EXPECT_TRUE(request.AddFile(source, "attach.txt"));
    EXPECT_FALSE(request.AddFile(client.Root() / "missing.txt", "missing.txt"));
    // The indicator goes on with each attempt to add a file, even the one that fails because the
    // file is missing. Completion turns it off once.
    EXPECT_EQ(indicators.transfer, (std::vector<bool>{true, true}));
    request.Prepare(false, Notify, window);
    request.SetState(ORequest::Sending);
    DrainRequest(request);
    EXPECT_EQ(indicators.transfer, (std::vector<bool>{true, true, false}));
}

// The packet count has four bits in the header, so 15 is the most that can be announced. The
// refused packet leaves the count unchanged.
TEST_F(RequestTest, FifteenPacketsAtMost) {
    const int handle = table.CreateRequest(2, 18, 2);
    ORequest& request = table.Get(handle);
    for (int i = 0; i < 15; ++i)
        ASSERT_TRUE(request.AddData("d", 1, static_cast<std::uint8_t>(i)));
    EXPECT_FALSE(request.AddData("d", 1, 15));
    EXPECT_EQ(request.GetPacketCount(), 15);
}

TEST_F(RequestTest, OverlongCommandAnswerCompletesWithoutRunning) {
    const int handle = Awaiting(19);
    // Longer than a packet may keep in memory, so the command text is dropped while its bytes are
    // still counted.
    const std::uint32_t length = OPacket::MaxBufferedContent + 600;
    OFrame header(handle, 0, 0, OFrame::Command, 1, 4);
    header.SetLength(length);
    table.FrameReceived(OverTheWire(header));
    OFrame middle(handle, 0, 1, OFrame::Command, 0, 0);
    const OFrame wire = OverTheWire(middle);
    ORequest& request = table.Get(handle);
    // Repeats one full continuation until the next would reach the announced length; the marked
    // frame then closes the packet. The state is tested first, so front() is not reached once the
    // request has left Receiving.
    while (request.GetState() == ORequest::Receiving &&
           request.Packets().front()->GetDone() + OFrame::ContinuationCapacity < length)
        table.FrameReceived(wire);
    OFrame last(handle, 0, 2, OFrame::Command, 0, 0);
    last.MarkLast();
    table.FrameReceived(OverTheWire(last));
    // A command whose text was dropped cannot be run, so the request completes by itself and its
    // window still gets the final notice.
    EXPECT_EQ(request.GetState(), ORequest::Free);
    EXPECT_TRUE(Posted(msg::WM_COMMAND).empty());
    EXPECT_EQ(Posted(Notify).back().wParam, 0u);
}

// Each line is searched for separately, so their order and further lines do not matter. The state
// is printed as a number, and \xE0 is a single byte, as in the texts of the warning box.
TEST_F(RequestTest, DumpListsTheFields) {
    const int handle = table.CreateRequest(2, 12, 3);
    table.Get(handle).AddCommand("GO");
    std::ostringstream out;
    table.Get(handle).Dump(out);
    const std::string text = out.str();
    for (const char* line :
         {"HANDLE richiesta: 1\n", "Tipo richiesta: 2\n", "Stato richiesta: 1\n",
          "Priorit\xE0 richiesta: 3\n", "Nome dell richiesta: 12\n", "Numero di pacchetti: 1\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
}

} // namespace
} // namespace vnt::test
