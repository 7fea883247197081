/*
 * Drives connection attempts over sockets with no network behind them and checks what the user,
 * the settings and the dial-up line see. An attempt talks to three servers in turn: the address
 * server says where to go, the certification server judges the credentials, and the data server
 * carries the later traffic. A step moves on when the test injects bytes, posts a notification and
 * pumps the queue, so the tests pump after Start before they look a socket up by port. Time is
 * simulated too: the countdown moves when Tick is called.
 */
#include <arpa/inet.h>

#include "ChannelFixture.h"
#include "platform/Log.h"
#include "wire/CertificationFrame.h"

#include <sstream>

namespace vnt::test {
namespace {

using Outcome = ConnectAttempt::Outcome;

std::uint32_t Address(const char* text) {
    return ::inet_addr(text);
}

class ChannelConnectTest : public ChannelFixture {};

TEST_F(ChannelConnectTest, ReachesAddressCertificationAndDataServersInTurn) {
    ConnectAttempt attempt(*channel, context);
    EXPECT_EQ(attempt.StatusText(), ConnectAttempt::PromptText);
    ASSERT_TRUE(attempt.Start("mario", "segreto"));
    EXPECT_EQ(attempt.StatusText(), ConnectAttempt::StartingText);
    Pump();

    // ByPort returns -1 when no socket went to that port, and At throws for an unknown descriptor,
    // so the index is asserted before it is used.
    const int address = sockets.ByPort(778);
    ASSERT_GE(address, 0);
    EXPECT_EQ(sockets.At(address).address, Address("192.168.7.1"));
    EXPECT_EQ(sockets.At(address).events, msg::FD_CONNECT);
    EXPECT_EQ(channel->GetConnectionState(), OCommunicationChannel::ReachingAddressServer);
    EXPECT_TRUE(channel->CountdownArmed());
    EXPECT_EQ(channel->Countdown(), 120);

    // The fake Connect reports EINPROGRESS and nothing more; the connection counts as made once
    // this notice is delivered.
    sockets.Notify(address, msg::FD_CONNECT);
    Pump();
    EXPECT_EQ(attempt.StatusText(), ConnectAttempt::SearchingText);
    EXPECT_EQ(sockets.At(address).events, msg::FD_READ | msg::FD_CLOSE);
    sockets.Inject(address, std::string("10.1.2.3") + '\0');
    sockets.Notify(address, msg::FD_READ);
    Pump();
    EXPECT_TRUE(sockets.At(address).closed);
    // Abortive means that SO_LINGER was switched on with a zero time, which makes a close drop the
    // connection at once.
    EXPECT_TRUE(sockets.At(address).abortive);

    const int certification = sockets.ByPort(789);
    ASSERT_GE(certification, 0);
    EXPECT_EQ(sockets.At(certification).address, Address("10.1.2.3"));
    EXPECT_EQ(channel->GetConnectionState(), OCommunicationChannel::Certifying);
    sockets.Notify(certification, msg::FD_CONNECT);
    Pump();
    EXPECT_EQ(attempt.StatusText(), ConnectAttempt::CertifyingText);
    const std::string sent = sockets.TakeOutput(certification);
    ASSERT_EQ(sent.size(), CertificationFrame::NormalSize);
    EXPECT_EQ(sent[0], 18);
    // The fields have fixed places: the name starts at byte 1, the password at 22 and the next
    // text at 38. That leaves 21 and 16 bytes, so 20 and 15 characters fit with their terminating
    // zero, the limits that Start enforces. Giving std::string a length keeps the zero in the
    // comparison.
    EXPECT_EQ(sent.substr(1, 6), std::string("mario\0", 6));
    EXPECT_EQ(sent.substr(22, 8), std::string("segreto\0", 8));
    EXPECT_EQ(sent.substr(38, 6), std::string("2.10a\0", 6));

    sockets.Inject(certification, Bytes(Certified(3, 90, 12)));
    sockets.Notify(certification, msg::FD_READ);
    Pump();
    EXPECT_TRUE(sockets.At(certification).closed);
    ASSERT_EQ(frame.counters.size(), 1u);
    EXPECT_EQ(frame.counters[0].days, 3);
    EXPECT_EQ(frame.counters[0].seconds, 90);
    EXPECT_EQ(frame.counters[0].messages, 12);
    const int data = sockets.ByPort(DataPort);
    ASSERT_GE(data, 0);
    EXPECT_EQ(sockets.At(data).address, Address("10.1.2.3"));
    EXPECT_EQ(channel->GetConnectionState(), OCommunicationChannel::Certified);
    // Certified is not yet connected: the credentials were accepted, but the data socket has only
    // begun to connect.
    EXPECT_FALSE(channel->IsConnected());

    sockets.Notify(data, msg::FD_CONNECT);
    Pump();
    EXPECT_EQ(attempt.GetOutcome(), Outcome::Certified);
    EXPECT_TRUE(channel->IsConnected());
    EXPECT_FALSE(channel->CountdownArmed());
    // From now on the main frame hears the data socket.
    EXPECT_EQ(sockets.At(data).window, context.mainFrame);
    EXPECT_EQ(sockets.At(data).events, msg::FD_READ | msg::FD_WRITE | msg::FD_CLOSE);
    EXPECT_TRUE(Prompts().Messages().empty());
}

TEST_F(ChannelConnectTest, UsesThePortsOfTheSettings) {
    peer.settings.Profile().WriteInt("System", "AddressPort", 7001);
    peer.settings.Profile().WriteInt("System", "CertificationPort", 7002);
    peer.settings.Load();
    ConnectAttempt attempt(*channel, context);
    attempt.Start("mario", "segreto");
    Pump();
    const int address = sockets.ByPort(7001);
    ASSERT_GE(address, 0);
    // Both notices are queued before one Pump. Notify copies the window and message selected at
    // that moment and does not look at the event mask, so FD_READ can be posted while the socket
    // is still selected for FD_CONNECT alone.
    sockets.Notify(address, msg::FD_CONNECT);
    sockets.Inject(address, "10.1.2.3");
    sockets.Notify(address, msg::FD_READ);
    Pump();
    EXPECT_GE(sockets.ByPort(7002), 0);
}

TEST_F(ChannelConnectTest, FirstRegistrationSendsTheRecordAndMarksTheUserCertified) {
    peer.settings.Profile().DeleteKey("User", "Username");
    peer.settings.Profile().WriteInt("User", "AlreadyCertified", 0);
    peer.settings.Load();
    ASSERT_TRUE(peer.settings.FirstRegistration());
    peer.settings.SetExtraRegistrationText("ABC123");

    ConnectAttempt attempt(*channel, context);
    const int certification = ReachCertificationServer(attempt);
    const std::string sent = sockets.TakeOutput(certification);
    ASSERT_EQ(sent.size(), CertificationFrame::RegistrationSize);
    EXPECT_EQ(sent[0], 37);
    EXPECT_EQ(sent.substr(45, 7), std::string("ABC123\0", 7));

    sockets.Inject(certification, Bytes(Certified()));
    sockets.Notify(certification, msg::FD_READ);
    Pump();
    sockets.Notify(sockets.ByPort(DataPort), msg::FD_CONNECT);
    Pump();
    EXPECT_EQ(attempt.GetOutcome(), Outcome::Certified);
    EXPECT_FALSE(peer.settings.FirstStart());
    EXPECT_TRUE(peer.settings.AlreadyCertified());
    // The profile is read as well as the settings, so the flag must have been written through and
    // not just changed in memory.
    EXPECT_EQ(peer.settings.Profile().GetInt("User", "AlreadyCertified", 0), 1);
}

// Two prompts are expected in this order: the server's own words as information, then the
// channel's general failure. The counters stay empty and no data socket is made, because a refusal
// stops the attempt before either.
TEST_F(ChannelConnectTest, RefusedCertificationShowsTheServersTextThenTheChannelError) {
    ConnectAttempt attempt(*channel, context);
    const int certification = ReachCertificationServer(attempt);
    CertificationAnswer refusal;
    refusal.verdict = 3;
    refusal.message = "Password errata";
    sockets.Inject(certification, Bytes(refusal));
    sockets.Notify(certification, msg::FD_READ);
    Pump();

    ASSERT_EQ(Prompts().Messages().size(), 2u);
    EXPECT_EQ(Prompts().Messages()[0].title, LoadString(ids::TitleServiceMessage));
    EXPECT_EQ(Prompts().Messages()[0].text, "Password errata");
    EXPECT_EQ(Prompts().Messages()[0].icon, PromptIcon::Information);
    EXPECT_EQ(Prompts().Messages()[1].title, LoadString(ids::TitleClientError));
    EXPECT_EQ(Prompts().Messages()[1].text, LoadString(ids::CannotOpenChannel));
    EXPECT_EQ(Prompts().Messages()[1].icon, PromptIcon::Stop);
    EXPECT_EQ(attempt.GetOutcome(), Outcome::Failed);
    EXPECT_FALSE(channel->IsConnected());
    EXPECT_EQ(channel->GetConnectionState(), OCommunicationChannel::Idle);
    EXPECT_LT(sockets.ByPort(DataPort), 0);
    EXPECT_TRUE(frame.counters.empty());
}

// Like every other failure of the attempt, the dialog ends with it (left
// open, it waited for a verdict that never comes).
TEST_F(ChannelConnectTest, AnswerWithoutMarkShowsTheConnectErrorAndEndsTheAttempt) {
    ConnectAttempt attempt(*channel, context);
    const int certification = ReachCertificationServer(attempt);
    // Starts from a valid answer and spoils just the first byte, so the failure comes from the
    // check of that mark.
    std::string bytes = Bytes(Certified());
    bytes[0] = 'X';
    sockets.Inject(certification, bytes);
    sockets.Notify(certification, msg::FD_READ);
    Pump();
    ASSERT_EQ(Prompts().Messages().size(), 2u);
    EXPECT_EQ(Prompts().Messages()[0].title, LoadString(ids::TitleServiceError));
    EXPECT_EQ(Prompts().Messages()[0].text, LoadString(ids::CannotConnect));
    EXPECT_EQ(Prompts().Messages()[1].text, LoadString(ids::CannotOpenChannel));
    EXPECT_EQ(channel->GetConnectionState(), OCommunicationChannel::Idle);
    EXPECT_EQ(attempt.GetOutcome(), Outcome::Failed);
}

TEST_F(ChannelConnectTest, AnswerArrivingInPiecesIsGatheredUntilComplete) {
    ConnectAttempt attempt(*channel, context);
    const int certification = ReachCertificationServer(attempt);
    const std::string bytes = Bytes(Certified(5, 65535, 65535));
    // The pieces hold byte 0, bytes 1 to 60 and the rest. Each is pumped separately, so the
    // channel must keep what it has and wait instead of judging a short answer malformed.
    for (const auto& piece : {bytes.substr(0, 1), bytes.substr(1, 60), bytes.substr(61)}) {
        sockets.Inject(certification, piece);
        sockets.Notify(certification, msg::FD_READ);
        Pump();
    }
    EXPECT_TRUE(Prompts().Messages().empty());
    ASSERT_EQ(frame.counters.size(), 1u);
    EXPECT_EQ(frame.counters[0].days, 5);
    EXPECT_EQ(frame.counters[0].seconds, 65535);
    EXPECT_GE(sockets.ByPort(DataPort), 0);
}

// The read and close notices are queued together, so the close is handled when the answer has
// already moved the attempt on to the certification server. Taking it for a lost connection would
// end a good attempt; the same close before the answer is fatal, as the next test shows.
TEST_F(ChannelConnectTest, CloseOfTheAddressSocketAfterItsAnswerIsIgnored) {
    ConnectAttempt attempt(*channel, context);
    attempt.Start("mario", "segreto");
    Pump();
    const int address = sockets.ByPort(778);
    sockets.Notify(address, msg::FD_CONNECT);
    Pump();
    sockets.Inject(address, "10.1.2.3");
    // The server's close was reported before the channel read the address.
    sockets.Notify(address, msg::FD_READ);
    sockets.Notify(address, msg::FD_CLOSE);
    Pump();
    EXPECT_TRUE(Prompts().Messages().empty());
    EXPECT_EQ(channel->GetConnectionState(), OCommunicationChannel::Certifying);
    EXPECT_EQ(attempt.GetOutcome(), Outcome::Running);
}

TEST_F(ChannelConnectTest, AddressServerClosingBeforeItsAnswerEndsTheAttempt) {
    ConnectAttempt attempt(*channel, context);
    attempt.Start("mario", "segreto");
    Pump();
    const int address = sockets.ByPort(778);
    sockets.Notify(address, msg::FD_CONNECT);
    Pump();
    sockets.Notify(address, msg::FD_CLOSE);
    Pump();
    ASSERT_EQ(Prompts().Messages().size(), 2u);
    EXPECT_EQ(Prompts().Messages()[0].text, LoadString(ids::ConnectionClosed));
    EXPECT_EQ(Prompts().Messages()[1].text, LoadString(ids::CannotOpenChannel));
    EXPECT_EQ(attempt.GetOutcome(), Outcome::Failed);
}

TEST_F(ChannelConnectTest, UnreachableServerShowsTheConnectErrorAndEndsTheDialog) {
    ConnectAttempt attempt(*channel, context);
    attempt.Start("mario", "segreto");
    Pump();
    // The failure arrives as an ordinary FD_CONNECT with the error code packed beside the event,
    // so the error has to be looked at before the socket is treated as connected.
    sockets.Notify(sockets.ByPort(778), msg::FD_CONNECT, ECONNREFUSED);
    Pump();
    ASSERT_EQ(Prompts().Messages().size(), 2u);
    EXPECT_EQ(Prompts().Messages()[0].text, LoadString(ids::CannotConnect));
    EXPECT_EQ(Prompts().Messages()[1].text, LoadString(ids::CannotOpenChannel));
    EXPECT_EQ(attempt.GetOutcome(), Outcome::Failed);
}

TEST_F(ChannelConnectTest, MalformedAddressAnswerEndsTheAttempt) {
    ConnectAttempt attempt(*channel, context);
    attempt.Start("mario", "segreto");
    Pump();
    const int address = sockets.ByPort(778);
    sockets.Notify(address, msg::FD_CONNECT);
    sockets.Inject(address, "not-an-address");
    sockets.Notify(address, msg::FD_READ);
    Pump();
    EXPECT_LT(sockets.ByPort(789), 0);
    EXPECT_TRUE(ShowedText(LoadString(ids::CannotConnect)));
    EXPECT_EQ(attempt.GetOutcome(), Outcome::Failed);
}

TEST_F(ChannelConnectTest, NoProgressWithinConnectTimeEndsTheAttempt) {
    // The limit takes effect here without a Load, whereas the port test loads the settings after
    // writing them. Four ticks of five leave one, so the attempt still runs; the fifth ends it.
    peer.settings.Profile().WriteInt("Preferences", "ConnectTime", 5);
    ConnectAttempt attempt(*channel, context);
    attempt.Start("mario", "segreto");
    Pump();
    for (int tick = 0; tick < 4; ++tick) {
        channel->Tick();
    }
    Pump();
    EXPECT_EQ(attempt.GetOutcome(), Outcome::Running);
    channel->Tick();
    Pump();
    EXPECT_EQ(attempt.GetOutcome(), Outcome::Failed);
    EXPECT_TRUE(ShowedText(LoadString(ids::CannotOpenChannel)));
    EXPECT_TRUE(sockets.At(sockets.ByPort(778)).closed);
}

TEST_F(ChannelConnectTest, TimeOutWhileTheDataConnectionIsBeingMadeEndsTheAttempt) {
    ConnectAttempt attempt(*channel, context);
    const int certification = ReachCertificationServer(attempt);
    sockets.Inject(certification, Bytes(Certified()));
    sockets.Notify(certification, msg::FD_READ);
    Pump();
    ASSERT_EQ(channel->GetConnectionState(), OCommunicationChannel::Certified);
    // The countdown stays armed in the Certified state, and the FD_CONNECT that would disarm it is
    // withheld here. The 120 ticks use up the full count.
    for (int tick = 0; tick < 120; ++tick) {
        channel->Tick();
    }
    Pump();
    EXPECT_EQ(attempt.GetOutcome(), Outcome::Failed);
}

TEST_F(ChannelConnectTest, DialsBeforeAnySocketAndHangsUpOnDisconnect) {
    ConnectAttempt attempt(*channel, context);
    ConnectAll(attempt);
    EXPECT_EQ(dialUp.dials, 1);
    EXPECT_TRUE(sockets.HoldsDialUpLine());
    // Disconnect also hangs up and unloads the socket layer, so the next attempt has to begin with
    // the dialling again.
    channel->Disconnect();
    EXPECT_EQ(dialUp.hangUps, 1);
    EXPECT_FALSE(sockets.IsLoaded());

    // A second attempt dials again.
    ConnectAttempt again(*channel, context);
    ConnectAll(again);
    EXPECT_EQ(dialUp.dials, 2);
}

TEST_F(ChannelConnectTest, RefusedDialCreatesNoSocket) {
    dialUp.lineComes = false;
    ConnectAttempt attempt(*channel, context);
    attempt.Start("mario", "segreto");
    Pump();
    EXPECT_EQ(sockets.created, 0);
    EXPECT_EQ(attempt.GetOutcome(), Outcome::Failed);
    // The text is a well-formed address, so NoAddress comes from the state of the layer after the
    // refused dial and not from parsing.
    EXPECT_EQ(sockets.InetAddr("1.2.3.4"), OSocketLib::NoAddress);
}

TEST_F(ChannelConnectTest, WithoutRemoteAccessNothingIsDialled) {
    peer.settings.Profile().WriteInt("System", "UseRAS", 0);
    peer.settings.Load();
    ConnectAttempt attempt(*channel, context);
    ConnectAll(attempt);
    EXPECT_EQ(attempt.GetOutcome(), Outcome::Certified);
    EXPECT_EQ(dialUp.dials, 0);
}

TEST_F(ChannelConnectTest, CancelClosesWhatTheAttemptOpened) {
    ConnectAttempt attempt(*channel, context);
    const int certification = ReachCertificationServer(attempt);
    // Nothing is pumped after Cancel: the socket, the countdown and the line must be released
    // before the call returns.
    attempt.Cancel();
    EXPECT_EQ(attempt.GetOutcome(), Outcome::Cancelled);
    EXPECT_TRUE(sockets.At(certification).closed);
    EXPECT_FALSE(channel->CountdownArmed());
    EXPECT_EQ(dialUp.hangUps, 1);
}

TEST_F(ChannelConnectTest, OverlongCredentialsAreRefusedBeforeConnecting) {
    ConnectAttempt attempt(*channel, context);
    // One character over either limit is refused, while exactly 20 and 15 are accepted. The third
    // call uses the same attempt, so a refused Start must leave it usable.
    EXPECT_FALSE(attempt.Start(std::string(21, 'u'), "segreto"));
    EXPECT_FALSE(attempt.Start("mario", std::string(16, 'p')));
    EXPECT_TRUE(attempt.Start(std::string(20, 'u'), std::string(15, 'p')));
    EXPECT_EQ(peer.settings.GetUserName(), std::string(20, 'u'));
}

TEST_F(ChannelConnectTest, PasswordNeverReachesTheLog) {
    log::Enable("vnt.*");
    std::ostringstream captured;
    // The log writes to std::clog, so its buffer is swapped for a local one. It must be put back
    // before captured is destroyed, or later log lines would go through a dangling pointer.
    std::streambuf* previous = std::clog.rdbuf(captured.rdbuf());
    ConnectAttempt attempt(*channel, context);
    ConnectAll(attempt);
    std::clog.rdbuf(previous);
    EXPECT_EQ(attempt.GetOutcome(), Outcome::Certified);
    // Finding the name proves that the log was captured; without this the missing password would
    // prove nothing.
    EXPECT_NE(captured.str().find("mario"), std::string::npos);
    EXPECT_EQ(captured.str().find("segreto"), std::string::npos);
}

} // namespace
} // namespace vnt::test
