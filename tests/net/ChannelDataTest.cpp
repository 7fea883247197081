/*
 * Exercises a connected channel over fake sockets: a test submits requests or injects server
 * bytes, posts the socket notification, pumps the queue and then looks at what the channel wrote.
 * The protocol under test is stop and wait, where one frame is in flight until a single 0x40 byte
 * acknowledges it. SentFrames() and TakeOutput() remove what they return, so each check sees only
 * what was written since the last one. Time passes only through explicit calls to Tick(). A
 * parameterised fixture replays the same server streams cut at different places.
 */
#include <cstring>

#include "ChannelFixture.h"
#include "platform/TimerIds.h"

namespace vnt::test {
namespace {

class ChannelDataTest : public ConnectedChannelFixture {
protected:
    // The notification is only queued by Notify and takes effect in Pump, by which time the bytes
    // must be in the socket. Injected bytes without a notification would stay unread.
    void Arrive(const std::string& bytes) {
        sockets.Inject(data, bytes);
        sockets.Notify(data, msg::FD_READ);
        Pump();
    }
};

TEST_F(ChannelDataTest, FirstFrameGoesAtOnceAndTheNextRequestWaitsForTheAcknowledgement) {
    const int first = SubmitCommand(19, 4, "GO CINEMA");
    std::vector<OFrame> frames = SentFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].Handle(), static_cast<unsigned>(first));
    EXPECT_TRUE(frame.waiting);

    const int second = SubmitCommand(20, 4, "GO NEWS");
    EXPECT_TRUE(SentFrames().empty());
    // The line is busy with the first frame, so the second request stays in the table as Queued
    // until the acknowledgement releases it.
    EXPECT_EQ(channel->Requests().Get(second).GetState(), ORequest::Queued);
    Acknowledge();
    frames = SentFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].Handle(), static_cast<unsigned>(second));
}

TEST_F(ChannelDataTest, QueuedRequestsGoByPriorityThenHandle) {
    // Handles 1 and 2 keep the line busy; 3, 5 and 7 wait with priorities 4, 2, 4.
    const int busy = SubmitCommand(19, 9, "BUSY");
    std::vector<int> handles;
    for (int code = 21; code <= 25; ++code) {
        // The codes 21 to 25 must differ, because CreateRequest refuses a code that is already in
        // use. The loop takes handles 2 to 6 so that the next request gets 7.
        handles.push_back(channel->CreateRequest(ORequest::ClientKind, code, 1));
    }
    ASSERT_EQ(handles, (std::vector<int>{2, 3, 4, 5, 6}));
    const int seven = channel->CreateRequest(ORequest::ClientKind, 30, 4);
    ASSERT_EQ(seven, 7);
    for (const auto& [handle, priority] : std::vector<std::pair<int, unsigned>>{{3, 4}, {5, 2}, {7, 4}}) {
        ORequest& request = channel->Requests().Get(handle);
        // Handles 3 and 5 were created with priority 1, so each slot is emptied and allocated
        // again with the priority wanted here. The codes become 43, 45 and 47, which keeps them
        // distinct.
        request.Reset();
        request.Allocate(ORequest::ClientKind, 40 + handle, priority);
        ASSERT_TRUE(channel->AddCommand(handle, "CMD"));
        channel->Submit(handle, false, 0, NoWindow);
    }
    // Only the BUSY frame has left. Reading it here also removes it from the output, so the order
    // collected below starts with the first released request.
    ASSERT_EQ(SentFrames().size(), 1u);
    std::vector<unsigned> order;
    for (int step = 0; step < 3; ++step) {
        // Each acknowledgement lets one frame go. Handles 3 and 7 share priority 4 and go by
        // handle; handle 5, with priority 2, goes last although it was submitted before 7.
        Acknowledge();
        for (const OFrame& sent : SentFrames()) {
            order.push_back(sent.Handle());
        }
    }
    EXPECT_EQ(order, (std::vector<unsigned>{3, 7, 5}));
    EXPECT_EQ(busy, 1);
}

TEST_F(ChannelDataTest, HigherPriorityTakesOverAtTheNextAcknowledgement) {
    const int low = SubmitCommand(19, 2, std::string(1500, 'a')); // three frames
    ASSERT_EQ(SentFrames().size(), 1u);
    // Submitted while the first of the three low priority frames is in flight, so it cannot go at
    // once, but it goes before the remaining two.
    const int high = SubmitCommand(20, 6, "URGENT");
    Acknowledge();
    std::vector<OFrame> frames = SentFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].Handle(), static_cast<unsigned>(high));
    // The urgent request fitted in one frame, so this acknowledgement gives the line back to the
    // interrupted request, which resumes where it stopped.
    Acknowledge();
    frames = SentFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].Handle(), static_cast<unsigned>(low));
}

TEST_F(ChannelDataTest, WriteReadyNoticeNeverSendsWhileAFrameIsInFlight) {
    SubmitCommand(19, 4, std::string(1500, 'a')); // three frames
    ASSERT_EQ(SentFrames().size(), 1u);
    // The socket turning writable says nothing about the server having the frame.
    sockets.Notify(data, msg::FD_WRITE);
    Pump();
    EXPECT_TRUE(SentFrames().empty());
    EXPECT_TRUE(channel->FrameInFlight());
    // The first frame has already gone, so two rounds release the second and the third. A write
    // notice follows each one and must not push out another.
    for (int frameNumber = 1; frameNumber < 3; ++frameNumber) {
        Acknowledge();
        ASSERT_EQ(SentFrames().size(), 1u) << frameNumber;
        sockets.Notify(data, msg::FD_WRITE);
        Pump();
        EXPECT_TRUE(SentFrames().empty()) << frameNumber;
    }
    // Acknowledges the third and last frame, which leaves nothing in flight and nothing queued.
    Acknowledge();
    EXPECT_FALSE(channel->FrameInFlight());
    // With nothing in flight a write notice may send what is queued.
    sockets.Notify(data, msg::FD_WRITE);
    Pump();
    EXPECT_TRUE(SentFrames().empty());
}

// What the server sends while our first frame of three is in flight, and what
// must come of it however the network cuts it.
struct StreamCase {
    const char* name;
    std::string bytes;
    int acknowledgements;             // of our frames, in the stream
    std::vector<std::string> answers; // commands of the server's frames, in order
    // A cut there makes a 0x40 that arrives after our next frame left: it may
    // then be that frame's acknowledgement.
    std::size_t ambiguousCut = std::string::npos;
};

// Builds a server answer that fits in one frame. The length and the last-frame mark go in before
// the image is copied out, and the whole image is returned, so the result has the same size for
// "UNO" as for a longer text. The text must fit in one frame, as nothing here splits it.
std::string AnswerWire(unsigned handle, const std::string& text) {
    OFrame answer(handle, 0, 0, OFrame::Command, 1, 4);
    answer.SetLength(static_cast<std::uint32_t>(text.size()));
    std::memcpy(answer.FreeArea(), text.data(), text.size());
    answer.MarkLast();
    return std::string(answer.GetWireImage().begin(), answer.GetWireImage().end());
}

// The same byte serves in both directions: the server sends it for our frames, and the channel
// writes it for each complete frame it receives.
const std::string Ack(1, '\x40');

// A frame of the server's own exchange (handle 0) whose first byte is 0x40: packet 4.
std::string FrameStartingWithTheAckByte(const std::string& text) {
    std::string wire = AnswerWire(0, text);
    wire[0] = '\x40';
    return wire;
}

// The counts must agree with the bytes, since ExpectOutcome calculates the expected output from
// them. In the last case the cut at 1 delivers the acknowledgement alone; our second frame then
// leaves, and the 0x40 that follows could be the answer to it.
std::vector<StreamCase> StreamCases() {
    return {
        {"AckThenFrame", Ack + AnswerWire(9, "UNO"), 1, {"UNO"}},
        {"FrameThenAck", AnswerWire(9, "UNO") + Ack, 1, {"UNO"}},
        {"TwoFrames", AnswerWire(9, "UNO") + AnswerWire(10, "DUE"), 0, {"UNO", "DUE"}},
        // Handle 0, packet 4 starts with 0x40: read together with the
        // acknowledgement, it cannot be the acknowledgement of the frame that
        // the first one let go.
        {"AckThenFrameStartingWithTheAckByte", Ack + FrameStartingWithTheAckByte("ZERO"), 1, {"ZERO"}, 1},
    };
}

class ChannelStreamTest : public ConnectedChannelFixture, public ::testing::WithParamInterface<StreamCase> {
protected:
    void Start() {
        SubmitCommand(19, 4, std::string(1500, 'x')); // three frames
        // Takes the first frame out of the output, so that ExpectOutcome counts only what the
        // stream itself caused to be written.
        ASSERT_EQ(SentFrames().size(), 1u);
    }
    void Arrive(const std::string& bytes) {
        // A split at either end of the stream leaves one half empty. No read notice is posted for
        // it, because no bytes arrived.
        if (bytes.empty()) {
            return;
        }
        sockets.Inject(data, bytes);
        sockets.Notify(data, msg::FD_READ);
        Pump();
    }
    void ExpectOutcome(const StreamCase& stream) {
        const std::string out = sockets.TakeOutput(data);
        const std::size_t framesOfOurs = static_cast<std::size_t>(stream.acknowledgements);
        // Integer division drops the lone acknowledgement byte. For AckThenFrame the stream is one
        // frame plus one byte, which gives 1, and the expected output is one frame of ours plus
        // one acknowledgement byte.
        const std::size_t framesOfTheServer = stream.bytes.size() / OFrame::Size;
        // Each acknowledgement lets exactly one frame of ours go; each of the
        // server's frames is acknowledged once.
        EXPECT_EQ(out.size(), framesOfOurs * OFrame::Size + framesOfTheServer);
        std::vector<std::string> answers;
        for (std::uintptr_t handle : frame.commands) {
            // The main frame receives handles, not texts, so each text is looked up in the
            // channel. A handle without a text becomes "?" and shows up as a mismatch instead of
            // throwing.
            answers.push_back(channel->GetCommandText(static_cast<int>(handle)).value_or("?"));
        }
        EXPECT_EQ(answers, stream.answers);
        EXPECT_TRUE(sockets.At(data).in.empty());
        EXPECT_TRUE(Prompts().Messages().empty());
        // A frame from the server sets the countdown to 30; otherwise it would still stand at the
        // 50 set by the request.
        EXPECT_EQ(channel->Countdown(), framesOfTheServer > 0 ? 30 : 50);
    }
};

TEST_P(ChannelStreamTest, EverySplitOfTheStreamGivesTheSameUnits) {
    const StreamCase& stream = GetParam();
    // Both ends are included: split 0 and split size() deliver the whole stream in one piece.
    for (std::size_t split = 0; split <= stream.bytes.size(); ++split) {
        if (split == stream.ambiguousCut) {
            continue;
        }
        SCOPED_TRACE(split);
        // Each split needs a fresh connection, as the previous round leaves frames unsent and a
        // request open. The output of the connection phase and the recorded commands are dropped
        // before Start, or they would be counted in this round.
        channel->Disconnect();
        attempt = std::make_unique<ConnectAttempt>(*channel, context);
        data = ConnectAll(*attempt);
        sockets.TakeOutput(data);
        frame.commands.clear();
        Start();
        Arrive(stream.bytes.substr(0, split));
        Arrive(stream.bytes.substr(split));
        ExpectOutcome(stream);
        // An ASSERT inside Start returns only from Start, so failures are checked here. Stopping
        // at the first bad split also leaves its number as the only one in the trace.
        if (::testing::Test::HasFailure()) {
            return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Units, ChannelStreamTest, ::testing::ValuesIn(StreamCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Byte by byte, every cut is made: only the streams without an ambiguous one.
class ChannelDribbleTest : public ChannelStreamTest {};

// Every byte gets its own notification and its own turn of the queue, so the channel must carry
// partial frames over many reads.
TEST_P(ChannelDribbleTest, StreamDribbledOneByteAtATime) {
    const StreamCase& stream = GetParam();
    Start();
    for (char byte : stream.bytes) {
        Arrive(std::string(1, byte));
    }
    ExpectOutcome(stream);
}

std::vector<StreamCase> UnambiguousStreamCases() {
    std::vector<StreamCase> cases = StreamCases();
    // Removes the one case that has an ambiguous cut, which leaves three streams.
    std::erase_if(cases, [](const StreamCase& stream) { return stream.ambiguousCut != std::string::npos; });
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Units, ChannelDribbleTest, ::testing::ValuesIn(UnambiguousStreamCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChannelDataTest, IncompleteFrameIsTakenFromTheSocketAndWaitsForTheRest) {
    const std::string answer = AnswerWire(9, "GO MAIN");
    Arrive(answer.substr(0, 2));
    // Nothing may stay in the socket, or its readiness would be reported again and again.
    EXPECT_TRUE(sockets.At(data).in.empty());
    // A partial frame is not acknowledged; the acknowledgement goes out only once the rest has
    // arrived.
    EXPECT_TRUE(sockets.TakeOutput(data).empty());
    Arrive(answer.substr(2));
    EXPECT_EQ(sockets.TakeOutput(data), Ack);
    ASSERT_EQ(frame.commands.size(), 1u);
    EXPECT_EQ(channel->GetCommandText(static_cast<int>(frame.commands[0])), "GO MAIN");
}

TEST_F(ChannelDataTest, AcknowledgementByteWithNothingInFlightStartsAFrame) {
    // With no frame of ours in flight the leading 0x40 has to be read as part of a frame. If it
    // were swallowed as an acknowledgement, the frame would stay one byte short and nothing would
    // be written back.
    Arrive(FrameStartingWithTheAckByte("SERVER"));
    EXPECT_EQ(sockets.TakeOutput(data), Ack);
    EXPECT_EQ(channel->Countdown(), 30);
}

TEST_F(ChannelDataTest, CommandAnswerGoesToTheMainFrameAndCompletingFreesTheHandle) {
    const int mine = SubmitCommand(19, 4, "GO CINEMA");
    SentFrames();
    Acknowledge();
    sockets.Inject(data, Wire(CommandAnswer(mine, "FORM CINEMA")));
    sockets.Notify(data, msg::FD_READ);
    Pump();
    ASSERT_EQ(frame.commands.size(), 1u);
    EXPECT_EQ(frame.commands[0], static_cast<std::uintptr_t>(mine));
    // The text stays readable under the handle after delivery, and the request is held until
    // CompleteRequest frees it.
    EXPECT_EQ(channel->GetCommandText(mine), "FORM CINEMA");
    channel->CompleteRequest(mine);
    EXPECT_EQ(channel->Requests().Get(mine).GetState(), ORequest::Free);
}

TEST_F(ChannelDataTest, NoAnswerWithinTimeoutRequestDisconnects) {
    SubmitCommand(19, 4, "GO CINEMA");
    Acknowledge();
    // The countdown starts at 50, so 49 ticks bring it to 1 and the connection still stands. The
    // next tick ends it.
    for (int tick = 0; tick < 49; ++tick) {
        channel->Tick();
    }
    EXPECT_TRUE(channel->IsConnected());
    channel->Tick();
    EXPECT_FALSE(channel->IsConnected());
    ASSERT_EQ(Prompts().Messages().size(), 1u);
    EXPECT_EQ(Prompts().Messages()[0].title, LoadString(ids::TitleClientError));
    EXPECT_EQ(Prompts().Messages()[0].text, LoadString(ids::TransmissionError));
    EXPECT_FALSE(frame.online);
    EXPECT_FALSE(frame.waiting);
    EXPECT_TRUE(sockets.At(data).closed);
}

TEST_F(ChannelDataTest, EveryReceivedFrameRestartsTheCountdown) {
    SubmitCommand(19, 4, "GO CINEMA");
    Acknowledge();
    // Uses up 40 of the 50 ticks. The stray frame then sets the countdown to 30 instead of adding
    // to the 10 that remain, so the limit is reached on the thirtieth tick after it.
    for (int tick = 0; tick < 40; ++tick) {
        channel->Tick();
    }
    // A frame nobody takes still shows the server is alive.
    sockets.Inject(data, Wire(CommandAnswer(9, "STRAY")));
    sockets.Notify(data, msg::FD_READ);
    Pump();
    EXPECT_EQ(channel->Countdown(), 30);
    for (int tick = 0; tick < 29; ++tick) {
        channel->Tick();
    }
    EXPECT_TRUE(channel->IsConnected());
    channel->Tick();
    EXPECT_FALSE(channel->IsConnected());
}

TEST_F(ChannelDataTest, TimeOutWithNothingAwaitedKeepsTheConnection) {
    // The last argument marks the command as one that expects no answer, which is why running out
    // of time must not disconnect here.
    SubmitCommand(19, 4, "NOTE", false);
    Acknowledge();
    channel->ArmCountdown(2);
    channel->Tick();
    channel->Tick();
    EXPECT_TRUE(channel->IsConnected());
    EXPECT_FALSE(channel->CountdownArmed());
    EXPECT_TRUE(Prompts().Messages().empty());
}

TEST_F(ChannelDataTest, SixteenthRequestShowsTheTableFullWarning) {
    // The table hands out handles 1 to 15 in order. AllocateRequest accepts code 19 every time,
    // whereas CreateRequest would refuse the repetition.
    for (int handle = 1; handle <= 15; ++handle) {
        ASSERT_EQ(channel->AllocateRequest(ORequest::ClientKind, 19, 4), handle);
    }
    EXPECT_EQ(channel->AllocateRequest(ORequest::ClientKind, 19, 4), -1);
    ASSERT_EQ(Prompts().Messages().size(), 1u);
    EXPECT_EQ(Prompts().Messages()[0].text, LoadString(ids::TooManyRequests));
    EXPECT_EQ(Prompts().Messages()[0].icon, PromptIcon::Exclamation);

    // A burst of refusals in the same turn (a script filling the table) shows
    // no further box; the next turn, a later action of the user, shows it again.
    for (int refusal = 0; refusal < 400; ++refusal)
        EXPECT_EQ(channel->AllocateRequest(ORequest::ClientKind, 19, 4), -1);
    // The refusal through CreateRequest shares the same once-per-turn limit on the warning.
    EXPECT_EQ(channel->CreateRequest(ORequest::ClientKind, 20, 4), -1);
    EXPECT_EQ(Prompts().Messages().size(), 1u);
    Pump();
    EXPECT_EQ(channel->AllocateRequest(ORequest::ClientKind, 19, 4), -1);
    EXPECT_EQ(Prompts().Messages().size(), 2u);
    Pump();
    // Handle 7 is now the only free slot, so it is given out again and the table is full once
    // more. The Pump just before began a new turn, so the following refusal shows a third box.
    channel->CompleteRequest(7);
    EXPECT_EQ(channel->AllocateRequest(ORequest::ClientKind, 19, 4), 7);
    EXPECT_EQ(channel->AllocateRequest(ORequest::ClientKind, 19, 4), -1);
    EXPECT_EQ(Prompts().Messages().size(), 3u);
}

TEST_F(ChannelDataTest, DuplicateNameCodeIsRefusedSilentlyUntilTheFirstCompletes) {
    const int first = channel->CreateRequest(ORequest::ClientKind, 5, 4);
    ASSERT_GE(first, 1);
    // The result is -1, as for a full table, but without a message, so a caller cannot tell the
    // two apart by the value.
    EXPECT_EQ(channel->CreateRequest(ORequest::ClientKind, 5, 4), -1);
    EXPECT_TRUE(Prompts().Messages().empty());
    channel->CompleteRequest(first);
    EXPECT_GE(channel->CreateRequest(ORequest::ClientKind, 5, 4), 1);
}

TEST_F(ChannelDataTest, ServerClosingTheConnectionDisconnectsAndTellsTheUser) {
    // Set by hand so that the check for false at the end proves that the disconnection cleared it.
    frame.online = true;
    const int mine = SubmitCommand(19, 4, "GO CINEMA");
    sockets.Notify(data, msg::FD_CLOSE);
    Pump();
    EXPECT_FALSE(channel->IsConnected());
    EXPECT_EQ(channel->GetConnectionState(), OCommunicationChannel::Idle);
    EXPECT_EQ(channel->Requests().Get(mine).GetState(), ORequest::Free);
    ASSERT_EQ(Prompts().Messages().size(), 1u);
    EXPECT_EQ(Prompts().Messages()[0].title, LoadString(ids::TitleServiceMessage));
    EXPECT_EQ(Prompts().Messages()[0].text, LoadString(ids::ConnectionClosed));
    EXPECT_FALSE(frame.online);
    EXPECT_FALSE(frame.waiting);
    // The allowance timer must not outlive the connection.
    EXPECT_FALSE(Queue().HasTimer(context.mainFrame, timers::Allowance));
}

TEST_F(ChannelDataTest, FailedWriteDisconnectsWithoutAMessage) {
    // Set after the fixture has connected, so the first write to fail is that of the command.
    sockets.failSend = true;
    SubmitCommand(19, 4, "GO CINEMA");
    EXPECT_FALSE(channel->IsConnected());
    EXPECT_TRUE(Prompts().Messages().empty());
}

TEST_F(ChannelDataTest, NotificationForAClosedDataSocketIsIgnored) {
    const int old = data;
    channel->Disconnect();
    ConnectAttempt again(*channel, context);
    const int fresh = ConnectAll(again);
    // The fake numbers its sockets upwards without reusing any, so the old descriptor cannot match
    // the new connection.
    ASSERT_NE(fresh, old);
    // Posted by hand to stand for a notice that was still in the queue when its socket was closed.
    // Acting on it would drop the new connection.
    Queue().Post(context.mainFrame, msg::DataSocket, static_cast<std::uintptr_t>(old),
                 msg::MakeSelectLParam(msg::FD_CLOSE, 0));
    Pump();
    EXPECT_TRUE(channel->IsConnected());
}

} // namespace
} // namespace vnt::test
