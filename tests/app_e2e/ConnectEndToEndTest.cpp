/*
 * Takes the client online and offline along its normal and failing paths, and checks that the
 * channel, the status panes, the menu commands and the message boxes agree afterwards. The server
 * advances only when the pump timer fires on this same thread, so effects that need it are awaited
 * with WaitUntil, while the client's own reactions are checked at once. Failures are produced by a
 * wrong password, by destroying the server or by clearing serving. The startup script is the first
 * one recorded after a successful connection, so the script from a later answer is at index 1.
 */
#include "AppLoopbackFixture.h"

#include "platform/CommandIds.h"
#include "net/ORequest.h"
#include "net/OTcpIpChan.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"
#include "platform/WindowMessages.h"

namespace vnt::testing {
namespace {

using vnt::test::WaitUntil;

// The fixture's default constructor leaves the service windows out, so interpreter.scripts shows
// what reached the interpreter without any of it being executed.
class ConnectEndToEnd : public AppLoopbackFixture {};

TEST_F(ConnectEndToEnd, DemoSubscriberGoesOnlineWithCountersAndDisconnectClearsThem) {
    ASSERT_TRUE(started.ok) << started.error;
    ASSERT_TRUE(frameStarted);
    ASSERT_TRUE(Connect("varneta"));
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_TRUE(Channel().IsConnected());
    EXPECT_EQ(Shows(StatusBarView::OnlinePane), QStringLiteral("ONLINE"));
    EXPECT_EQ(Shows(StatusBarView::CountersPane), QStringLiteral("2msg 30gg 60:00"));
    EXPECT_FALSE(Frame().Action(cmd::Connect)->isEnabled());
    EXPECT_TRUE(Frame().Action(cmd::Disconnect)->isEnabled());
    EXPECT_EQ(settings.Profile().GetString("User", "Username", ""), "demo");

    // Timer 3 counts the allowance down on the frame's clock.
    now += 90;
    // 60:00 less the 90 seconds added to now is 58:30. The pane is read directly, not through
    // Shows, whose UpdateIdle call could refresh it and hide a timer that does not fire.
    EXPECT_TRUE(WaitUntil([&] {
        return Frame().Pane(StatusBarView::CountersPane)->PaneText() == QStringLiteral("2msg 30gg 58:30");
    }));

    Frame().Action(cmd::Disconnect)->trigger();
    EXPECT_FALSE(Channel().IsConnected());
    EXPECT_FALSE(Core().Indicators().Online());
    EXPECT_TRUE(Shows(StatusBarView::OnlinePane).isEmpty());
    EXPECT_TRUE(Shows(StatusBarView::CountersPane).isEmpty());
    EXPECT_TRUE(Shows(StatusBarView::ActivityPane).isEmpty());
    EXPECT_TRUE(Frame().Action(cmd::Connect)->isEnabled());
    // The client is offline at once, but the server drops the session only on a later turn of the
    // pump.
    EXPECT_TRUE(WaitUntil([&] { return server->SessionCount() == 0; }));
}

TEST_F(ConnectEndToEnd, StartupScriptReachesTheInterpreterAfterCertification) {
    ASSERT_TRUE(started.ok) << started.error;
    ASSERT_TRUE(Connect("varneta"));
    // Both lines arrive in one Run call, so the vector has a single element.
    EXPECT_EQ(interpreter.scripts, std::vector<std::string>{"GO MAIN_FORM\nRETRIEVEMAIL\n"});
}

TEST_F(ConnectEndToEnd, WrongPasswordShowsTheServersTextThenTheChannelError) {
    ASSERT_TRUE(started.ok) << started.error;
    EXPECT_FALSE(Connect("sbagliata"));
    // The order is part of the check: the server's reason comes first, then the general failure of
    // the channel.
    ASSERT_EQ(prompts.shown.size(), 2u);
    EXPECT_EQ(prompts.shown[0].title, LoadString(ids::TitleServiceMessage));
    EXPECT_EQ(prompts.shown[0].text, "Utente o password non validi");
    EXPECT_EQ(prompts.shown[0].icon, PromptIcon::Information);
    EXPECT_EQ(prompts.shown[1].title, LoadString(ids::TitleClientError));
    // Prompt texts are single-byte strings, so the accented letter is written as the byte E8 and
    // not as UTF-8.
    EXPECT_EQ(prompts.shown[1].text,
              "Non \xE8 stato possibile aprire il canale di comunicazione con Varneta");
    EXPECT_EQ(prompts.shown[1].icon, PromptIcon::Stop);
    EXPECT_FALSE(Channel().IsConnected());
    EXPECT_TRUE(Shows(StatusBarView::OnlinePane).isEmpty());
    EXPECT_TRUE(Shows(StatusBarView::CountersPane).isEmpty());
    EXPECT_TRUE(interpreter.scripts.empty());
    EXPECT_TRUE(Frame().Action(cmd::Connect)->isEnabled());
}

TEST_F(ConnectEndToEnd, AnswerWithACommandRunsByHandleAndCompletesTheRequest) {
    ASSERT_TRUE(started.ok) << started.error;
    ASSERT_TRUE(Connect("varneta"));
    OCommunicationChannel& channel = Channel();
    // A handle of 1 or more means that a request was obtained; anything lower stops the test
    // before the handle is used.
    const int handle = channel.CreateRequest(ORequest::ClientKind, 19, 4);
    ASSERT_GE(handle, 1);
    ASSERT_TRUE(channel.AddCommand(handle, "ECHO \"GO CINEMA\""));
    // The frame's core is named as the receiver of the completion notice, which is what later
    // clears the waiting state.
    channel.Submit(handle, true, msg::RequestNotify, Core().Handle());
    EXPECT_EQ(Shows(StatusBarView::ActivityPane), QStringLiteral("ATTESA"));
    // One script came from the connection, so a count of 2 means that the answer has arrived.
    ASSERT_TRUE(WaitUntil([&] { return interpreter.scripts.size() == 2; }));
    // The command was added without a line end and comes back with one.
    EXPECT_EQ(interpreter.scripts[1], "ECHO \"GO CINEMA\"\n");
    // Completed through the channel: the handle is free, the waiting is over
    // and the completion notice cleared the progress pane.
    EXPECT_EQ(channel.Requests().Get(static_cast<unsigned>(handle)).GetState(), ORequest::Free);
    EXPECT_EQ(run->App().GetExecutingRequest(), nullptr);
    EXPECT_TRUE(Shows(StatusBarView::ActivityPane).isEmpty());
    EXPECT_TRUE(WaitUntil([&] { return Frame().Pane(StatusBarView::PromptPane)->text().isEmpty(); }));
    EXPECT_TRUE(channel.IsConnected());
}

TEST_F(ConnectEndToEnd, ServerClosingTheConnectionClearsTheIndicators) {
    ASSERT_TRUE(started.ok) << started.error;
    ASSERT_TRUE(Connect("varneta"));
    // The pump keeps firing after this. Its callback tests the server pointer first, so a null
    // server is skipped.
    server.reset();
    ASSERT_TRUE(WaitUntil([&] { return !Core().Indicators().Online(); }));
    EXPECT_FALSE(Channel().IsConnected());
    EXPECT_TRUE(Shows(StatusBarView::OnlinePane).isEmpty());
    EXPECT_TRUE(Shows(StatusBarView::CountersPane).isEmpty());
    EXPECT_TRUE(Shows(StatusBarView::ActivityPane).isEmpty());
    EXPECT_TRUE(Frame().Action(cmd::Connect)->isEnabled());
    EXPECT_FALSE(Frame().Action(cmd::Disconnect)->isEnabled());
    // An orderly close is announced; a reset (the server dropped unread
    // acknowledgements) closes silently, as a socket error does.
    for (const MessageBoxRequest& shown : prompts.shown) {
        EXPECT_EQ(shown.title, LoadString(ids::TitleServiceMessage));
        EXPECT_EQ(shown.text, LoadString(ids::ConnectionClosed));
    }
    // Either closing is accepted: no box after a reset, one after an orderly close, but not a
    // second one.
    EXPECT_LE(prompts.shown.size(), 1u);
}

TEST_F(ConnectEndToEnd, UnansweredRequestTimesOutOnTimerOneAndClosesTheConnection) {
    ASSERT_TRUE(started.ok) << started.error;
    // The shorter limit is written and loaded before connecting, so that the request below is
    // already subject to it.
    settings.Profile().WriteInt("System", "TimeoutRequest", 1);
    settings.Load();
    ASSERT_TRUE(Connect("varneta"));
    // Cleared only after Connect, which needs the server's answers. The server object still
    // exists, so it is the missing answer and not a closed socket that ends the connection.
    serving = false; // the server hears nothing more
    OCommunicationChannel& channel = Channel();
    const int handle = channel.CreateRequest(ORequest::ClientKind, 19, 4);
    ASSERT_GE(handle, 1);
    ASSERT_TRUE(channel.AddCommand(handle, "ECHO \"x\""));
    channel.Submit(handle, true, msg::RequestNotify, Core().Handle());
    EXPECT_EQ(Shows(StatusBarView::ActivityPane), QStringLiteral("ATTESA"));
    ASSERT_TRUE(WaitUntil([&] { return !Core().Indicators().Online(); }, 10000));
    EXPECT_FALSE(channel.IsConnected());
    EXPECT_TRUE(Shows(StatusBarView::ActivityPane).isEmpty());
    EXPECT_TRUE(Shows(StatusBarView::OnlinePane).isEmpty());
    ASSERT_FALSE(prompts.shown.empty());
    // The last box is checked, since the number of boxes shown before it is left open.
    EXPECT_EQ(prompts.shown.back().title, LoadString(ids::TitleClientError));
    EXPECT_EQ(prompts.shown.back().text, LoadString(ids::TransmissionError));
}

TEST_F(ConnectEndToEnd, DialogClosedMidAttemptCancelsItAndClosesItsSockets) {
    ASSERT_TRUE(started.ok) << started.error;
    // The socket and countdown accessors belong to the TCP/IP channel, so the general channel
    // reference is cast to it.
    auto& channel = static_cast<OTcpIpChan&>(Channel());
    // The server is not served, so the attempt waits on the address server
    // however fast loopback is, and the dialog is closed in the middle of it.
    serving = false;
    bool closed = false;
    {
        // Connect is not used because it keeps its DialogUser to itself, and this test needs the
        // whileConnecting hook.
        DialogUser user("varneta");
        // Closed from the title bar once the address server is being reached.
        user.whileConnecting = [&](CConnectDialog& dialog) {
            if (channel.AddressSocket() != OSocketLib::InvalidSocket ||
                channel.CertificationSocket() != OSocketLib::InvalidSocket) {
                // Proves that the hook ended the attempt. Otherwise the checks below could also
                // pass after DialogUser pressed cancel at its 10000 ms limit.
                closed = true;
                dialog.reject();
            }
        };
        // This call returns when the modal dialog closes. DialogUser works meanwhile through its
        // timer, so it has to exist before the trigger.
        Frame().Action(cmd::Connect)->trigger();
    }
    ASSERT_TRUE(closed);
    EXPECT_FALSE(channel.IsConnected());
    EXPECT_EQ(channel.GetConnectionState(), OCommunicationChannel::Idle);
    EXPECT_EQ(channel.AddressSocket(), OSocketLib::InvalidSocket);
    EXPECT_EQ(channel.CertificationSocket(), OSocketLib::InvalidSocket);
    EXPECT_FALSE(channel.CountdownArmed());
    EXPECT_FALSE(Core().Indicators().Online());
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_TRUE(Frame().Action(cmd::Connect)->isEnabled());
}

} // namespace
} // namespace vnt::testing
