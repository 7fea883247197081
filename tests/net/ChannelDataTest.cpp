#include "ChannelFixture.h"
#include "platform/TimerIds.h"

namespace vnt::test {
namespace {

class ChannelDataTest : public ConnectedChannelFixture {};

TEST_F(ChannelDataTest, FirstFrameGoesAtOnceAndTheNextRequestWaitsForTheAcknowledgement) {
    const int first = SubmitCommand(19, 4, "GO CINEMA");
    std::vector<OFrame> frames = SentFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].Handle(), static_cast<unsigned>(first));
    EXPECT_TRUE(frame.waiting);

    const int second = SubmitCommand(20, 4, "GO NEWS");
    EXPECT_TRUE(SentFrames().empty());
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
        handles.push_back(channel->CreateRequest(ORequest::ClientKind, code, 1));
    }
    ASSERT_EQ(handles, (std::vector<int>{2, 3, 4, 5, 6}));
    const int seven = channel->CreateRequest(ORequest::ClientKind, 30, 4);
    ASSERT_EQ(seven, 7);
    for (const auto& [handle, priority] : std::vector<std::pair<int, unsigned>>{{3, 4}, {5, 2}, {7, 4}}) {
        ORequest& request = channel->Requests().Get(handle);
        request.Reset();
        request.Allocate(ORequest::ClientKind, 40 + handle, priority);
        ASSERT_TRUE(channel->AddCommand(handle, "CMD"));
        channel->Submit(handle, false, 0, NoWindow);
    }
    ASSERT_EQ(SentFrames().size(), 1u);
    std::vector<unsigned> order;
    for (int step = 0; step < 3; ++step) {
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
    const int high = SubmitCommand(20, 6, "URGENT");
    Acknowledge();
    std::vector<OFrame> frames = SentFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].Handle(), static_cast<unsigned>(high));
    Acknowledge();
    frames = SentFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].Handle(), static_cast<unsigned>(low));
}

// How an acknowledgement and a frame share one read.
struct GluedCase {
    const char* name;
    bool ackFirst;
};

class ChannelGluedAckTest : public ConnectedChannelFixture,
                            public ::testing::WithParamInterface<GluedCase> {};

TEST_P(ChannelGluedAckTest, AcknowledgementAndFrameInOneRead) {
    const int mine = SubmitCommand(19, 4, std::string(600, 'x')); // two frames
    ASSERT_EQ(SentFrames().size(), 1u);
    const std::string answer = Wire(CommandAnswer(mine, "OK"));
    const std::string ack(1, '\x40');
    sockets.Inject(data, GetParam().ackFirst ? ack + answer : answer + ack);
    sockets.Notify(data, msg::FD_READ);
    if (GetParam().ackFirst) {
        // Handled at once: our next frame leaves before the server's frame is acknowledged.
        Queue().PumpOne();
        const std::string out = sockets.TakeOutput(data);
        ASSERT_EQ(out.size(), OFrame::Size + 1);
        EXPECT_EQ(out.back(), '\x40');
    } else {
        Queue().PumpOne();
        EXPECT_EQ(sockets.TakeOutput(data), std::string(1, '\x40'));
        Pump();
        EXPECT_EQ(SentFrames().size(), 1u);
    }
    Pump();
    EXPECT_TRUE(sockets.At(data).in.empty());
}

INSTANTIATE_TEST_SUITE_P(Glued, ChannelGluedAckTest,
                         ::testing::Values(GluedCase{"ack-first", true}, GluedCase{"ack-last", false}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::erase(name, '-');
                             return name;
                         });

TEST_F(ChannelDataTest, FewBytesWaitingAreLeftUnread) {
    sockets.Inject(data, "ab");
    sockets.Notify(data, msg::FD_READ);
    Pump();
    EXPECT_EQ(sockets.At(data).in, "ab");
    EXPECT_TRUE(sockets.TakeOutput(data).empty());
}

TEST_F(ChannelDataTest, LoneAcknowledgementReadNeverTakesTheNextFrame) {
    const int mine = SubmitCommand(19, 4, std::string(600, 'x'));
    SentFrames();
    const std::string answer = Wire(CommandAnswer(mine, "GO MAIN"));
    sockets.Inject(data, std::string(1, '\x40'));
    // The start of the server's frame lands between the count and the read.
    sockets.At(data).arrivesAfterCount = answer.substr(0, 300);
    sockets.Notify(data, msg::FD_READ);
    Pump();
    EXPECT_EQ(SentFrames().size(), 1u); // the acknowledgement moved our request on
    sockets.Inject(data, answer.substr(300));
    sockets.Notify(data, msg::FD_READ);
    Pump();
    // The whole answer arrived intact and was acknowledged.
    EXPECT_EQ(sockets.TakeOutput(data), std::string(1, '\x40'));
    ASSERT_EQ(frame.commands.size(), 1u);
    EXPECT_EQ(channel->GetCommandText(static_cast<int>(frame.commands[0])), "GO MAIN");
}

TEST_F(ChannelDataTest, ReadWithoutAcknowledgementAtEitherEndIsDiscarded) {
    sockets.Inject(data, std::string(513, 'z') + std::string(20, 'q'));
    sockets.Notify(data, msg::FD_READ);
    Pump();
    ASSERT_EQ(Prompts().Messages().size(), 1u);
    EXPECT_EQ(Prompts().Messages()[0].text, OTcpIpChan::UntraceableErrorText);
    EXPECT_TRUE(sockets.At(data).in.empty());
    EXPECT_EQ(sockets.TakeOutput(data), std::string(1, '\x40'));
    EXPECT_TRUE(frame.commands.empty());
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
    EXPECT_EQ(channel->GetCommandText(mine), "FORM CINEMA");
    channel->CompleteRequest(mine);
    EXPECT_EQ(channel->Requests().Get(mine).GetState(), ORequest::Free);
}

TEST_F(ChannelDataTest, NoAnswerWithinTimeoutRequestDisconnects) {
    SubmitCommand(19, 4, "GO CINEMA");
    Acknowledge();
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
    for (int handle = 1; handle <= 15; ++handle) {
        ASSERT_EQ(channel->AllocateRequest(ORequest::ClientKind, 19, 4), handle);
    }
    EXPECT_EQ(channel->AllocateRequest(ORequest::ClientKind, 19, 4), -1);
    ASSERT_EQ(Prompts().Messages().size(), 1u);
    EXPECT_EQ(Prompts().Messages()[0].text, LoadString(ids::TooManyRequests));
    EXPECT_EQ(Prompts().Messages()[0].icon, PromptIcon::Exclamation);
}

TEST_F(ChannelDataTest, DuplicateNameCodeIsRefusedSilentlyUntilTheFirstCompletes) {
    const int first = channel->CreateRequest(ORequest::ClientKind, 5, 4);
    ASSERT_GE(first, 1);
    EXPECT_EQ(channel->CreateRequest(ORequest::ClientKind, 5, 4), -1);
    EXPECT_TRUE(Prompts().Messages().empty());
    channel->CompleteRequest(first);
    EXPECT_GE(channel->CreateRequest(ORequest::ClientKind, 5, 4), 1);
}

TEST_F(ChannelDataTest, ServerClosingTheConnectionDisconnectsAndTellsTheUser) {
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
    EXPECT_FALSE(Queue().HasTimer(context.mainFrame, timers::Allowance));
}

TEST_F(ChannelDataTest, FailedWriteDisconnectsWithoutAMessage) {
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
    ASSERT_NE(fresh, old);
    Queue().Post(context.mainFrame, msg::DataSocket, static_cast<std::uintptr_t>(old),
                 msg::MakeSelectLParam(msg::FD_CLOSE, 0));
    Pump();
    EXPECT_TRUE(channel->IsConnected());
}

} // namespace
} // namespace vnt::test
