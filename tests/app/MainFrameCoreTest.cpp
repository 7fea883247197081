#include <gtest/gtest.h>

#include <fstream>

#include "ShellFixture.h"
#include "platform/CommandIds.h"
#include "platform/CommandState.h"
#include "platform/CommandTarget.h"
#include "platform/Resources.h"
#include "platform/TimerIds.h"
#include "platform/WindowMessages.h"

namespace vnt::testing {
namespace {

class MainFrameCoreTest : public ShellFixture {
protected:
    void SetUp() override {
        // A known user, so connecting skips the first-start preparation.
        std::ofstream(directories.SettingsFile()) << "[User]\nUsername=demo\n";
        Start();
    }
    // Pumps right after posting, so the message has been handled when the call returns.
    void Post(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam = 0) {
        queue.Post(frame->Handle(), message, wParam, lParam);
        queue.PumpAll();
    }
};

// Reaching 100 does not clear the text by itself: it stays until the closing message with 0 in
// both parameters.
TEST_F(MainFrameCoreTest, RequestNotifyShowsProgressAndCompletionClears) {
    Post(msg::RequestNotify, 42, 1);
    EXPECT_EQ(view.texts.at(0), "42% completato");
    Post(msg::RequestNotify, 100, 1);
    EXPECT_EQ(view.texts.at(0), "100% completato");
    Post(msg::RequestNotify, 0, 0);
    EXPECT_EQ(view.texts.at(0), "");
}

TEST_F(MainFrameCoreTest, DataSocketMessagesGoToTheChannelUnchanged) {
    const auto lParam = msg::MakeSelectLParam(msg::FD_READ, 0);
    // Sent and not posted, because the handler's result has to come back to the sender as well.
    EXPECT_EQ(queue.Send(frame->Handle(), msg::DataSocket, 9, lParam), 7);
    ASSERT_EQ(channel->socketMessages.size(), 1u);
    EXPECT_EQ(channel->socketMessages[0].message, msg::DataSocket);
    EXPECT_EQ(channel->socketMessages[0].wParam, 9u);
    EXPECT_EQ(channel->socketMessages[0].lParam, lParam);
}

TEST_F(MainFrameCoreTest, CountdownTimerRunsOnlyWithAnAllowance) {
    // With 65535 for the time and for the messages, neither is shown and no timer is needed: only
    // the 3 days remain in the pane.
    frame->StartServiceCounters(3, 65535, 65535);
    EXPECT_FALSE(queue.HasTimer(frame->Handle(), timers::Allowance));
    EXPECT_EQ(view.texts.at(4), "3gg ");

    // Now 90 is shown as 01:30 and 4 as the message count, and there is a time to count down.
    frame->StartServiceCounters(3, 90, 4);
    EXPECT_TRUE(queue.HasTimer(frame->Handle(), timers::Allowance));
    EXPECT_EQ(view.texts.at(4), "4msg 3gg 01:30");
    // One tick, but the clock has moved by 2 seconds. The time left is taken from the clock, 90 -
    // 2 = 88 or 01:28, so late ticks do not slow the countdown.
    now += 2;
    queue.AdvanceTime(1000);
    EXPECT_EQ(view.texts.at(4), "4msg 3gg 01:28");
    // By now 202 seconds of the 90 have passed: the display stops at zero instead of going
    // negative.
    now += 200;
    queue.AdvanceTime(1000);
    EXPECT_EQ(view.texts.at(4), "4msg 3gg 00:00");

    frame->ShowServiceCounters(false);
    EXPECT_EQ(view.texts.at(4), "");
}

TEST_F(MainFrameCoreTest, ConnectAndDisconnectDriveIndicatorsAndEnabling) {
    frame->OnCommand(cmd::Connect);
    EXPECT_EQ(channel->connectCalls, 1);
    EXPECT_TRUE(frame->Indicators().Online());
    EXPECT_EQ(view.texts.at(2), "ONLINE");
    // The countdown and the waiting indicator are switched on here so that the checks after the
    // disconnect can see them go off.
    frame->StartServiceCounters(1, 600, 2);
    frame->SetWaitingIndicator(true);
    // Panes and commands are enabled in the idle update, so it has to run before each group of
    // these checks.
    frame->UpdateIdle();
    EXPECT_TRUE(view.enabled_.at(1));
    EXPECT_TRUE(view.enabled_.at(2));
    EXPECT_FALSE(view.enabled_.at(3));
    EXPECT_TRUE(view.enabled_.at(4));
    EXPECT_FALSE(view.commands.at(cmd::Connect));
    EXPECT_TRUE(view.commands.at(cmd::Disconnect));
    EXPECT_FALSE(view.commands.at(cmd::ReadDownloadedMessages));

    // Connecting again while online is refused by the enabling.
    frame->OnCommand(cmd::Connect);
    EXPECT_EQ(channel->connectCalls, 1);
    EXPECT_TRUE(prompts.shown.empty());

    frame->OnCommand(cmd::Disconnect);
    EXPECT_EQ(channel->closeCalls, 1);
    EXPECT_FALSE(frame->Indicators().Online());
    EXPECT_FALSE(frame->Indicators().Waiting());
    EXPECT_FALSE(queue.HasTimer(frame->Handle(), timers::Allowance));
    frame->UpdateIdle();
    EXPECT_FALSE(view.enabled_.at(1));
    EXPECT_FALSE(view.enabled_.at(2));
    EXPECT_FALSE(view.enabled_.at(4));
    EXPECT_TRUE(view.commands.at(cmd::Connect));
    EXPECT_FALSE(view.commands.at(cmd::Disconnect));
}

// The channel is asked to connect, but its refusal must leave the indicators untouched. Pane 2
// never receives a text, hence count(), as at() would throw for a missing key.
TEST_F(MainFrameCoreTest, FailedCertificationStaysOffline) {
    channel->certifies = false;
    frame->ConnectToService();
    EXPECT_EQ(channel->connectCalls, 1);
    EXPECT_FALSE(frame->Indicators().Online());
    EXPECT_EQ(view.texts.count(2), 0u);
}

// The line can go down without the Disconnect command. Switching the indicator off has to stop the
// timer on this path too, or the countdown would go on offline.
TEST_F(MainFrameCoreTest, ChannelDroppingTheLineStopsTheCountdown) {
    frame->ConnectToService();
    frame->StartServiceCounters(1, 600, 2);
    frame->SetOnlineIndicator(false);
    EXPECT_FALSE(queue.HasTimer(frame->Handle(), timers::Allowance));
}

// Timers of this queue repeat until they are killed, so its absence after one period shows that
// the frame killed it.
TEST_F(MainFrameCoreTest, OutboxTimerFiresOnce) {
    queue.SetTimer(frame->Handle(), timers::Outbox, 30000);
    queue.AdvanceTime(30000);
    EXPECT_FALSE(queue.HasTimer(frame->Handle(), timers::Outbox));
}

// Timer 2 after certification: the download restart and the outbox send each
// follow their own setting, and the tick comes once.
TEST_F(MainFrameCoreTest, TimerTwoRestartsAndSendsAsTheSettingsSay) {
    struct SendOutboxes final : CommandTarget {
        bool OnUpdateCommand(CommandState& state) override {
            state.Enable(true);
            return state.Id() == cmd::SendOutboxes;
        }
        bool OnCommand(std::uint32_t id) override { return sends += id == cmd::SendOutboxes; }
        int sends = 0;
    };
    struct Case {
        bool restart;
        bool outbox;
        int restarts;
        int sends;
    };
    for (const Case c : {Case{true, false, 1, 0}, Case{false, true, 0, 1}, Case{true, true, 1, 1},
                         Case{false, false, 0, 0}}) {
        SendOutboxes target;
        int restarts = 0;
        frame->AddCommandTarget(target);
        frame->SetTransferHooks({{}, [&restarts] { ++restarts; }});
        settings.SetDownloadRestart(c.restart);
        MailPreferences mail = settings.CurrentMailPreferences();
        mail.sendOutboxAtStart = c.outbox;
        ASSERT_TRUE(settings.ApplyMailPreferences(mail));
        queue.SetTimer(frame->Handle(), timers::Outbox, timers::OutboxDelayMs);
        queue.AdvanceTime(timers::OutboxDelayMs);
        queue.AdvanceTime(timers::OutboxDelayMs);
        EXPECT_EQ(restarts, c.restarts) << c.restart << c.outbox;
        EXPECT_EQ(target.sends, c.sends) << c.restart << c.outbox;
        frame->RemoveCommandTarget(target);
        frame->SetTransferHooks({});
    }
}

TEST_F(MainFrameCoreTest, TransfersDecideDisconnectingAndRestartAtTimerTwo) {
    bool mayStop = false;
    int restarts = 0;
    // The first hook is asked before a disconnect or an exit; the second is run when the outbox
    // timer fires.
    frame->SetTransferHooks({[&mayStop](WindowHandle) { return mayStop; }, [&restarts] { ++restarts; }});
    frame->OnCommand(cmd::Connect);
    frame->SetWaitingIndicator(true);
    frame->OnCommand(cmd::Disconnect);
    // A refused disconnect changes nothing: the channel stays open and both indicators keep their
    // state.
    EXPECT_EQ(channel->closeCalls, 0);
    EXPECT_TRUE(frame->Indicators().Online());
    EXPECT_TRUE(frame->Indicators().Waiting());
    EXPECT_FALSE(frame->MayEnd());
    mayStop = true;
    frame->OnCommand(cmd::Disconnect);
    EXPECT_EQ(channel->closeCalls, 1);
    EXPECT_TRUE(frame->MayEnd());

    queue.SetTimer(frame->Handle(), timers::Outbox, timers::OutboxDelayMs);
    queue.AdvanceTime(30000);
    // A second period passes to show that the restart is not repeated.
    queue.AdvanceTime(30000);
    EXPECT_EQ(restarts, 1);
}

TEST_F(MainFrameCoreTest, CommandsNoWindowClaimsDoNothingAndSayNothing) {
    // The shell alone: the subsystems' windows that claim these are not there.
    for (std::uint32_t command : {cmd::OpenFile, cmd::Mailbox, cmd::ComposeMail, cmd::Browser,
                                  cmd::ChangePassword, cmd::CompressMessageFile}) {
        Post(msg::WM_COMMAND, command);
        EXPECT_FALSE(frame->IsClaimed(command)) << command;
    }
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_TRUE(interpreter.scripts.empty());
}

// Unlike the commands above, this one is handled by the frame itself, which turns it into a
// script, so no box appears.
TEST_F(MainFrameCoreTest, NavigatorHandsItsScriptToTheInterpreter) {
    Post(msg::WM_COMMAND, cmd::Navigator);
    EXPECT_TRUE(prompts.shown.empty());
    ASSERT_EQ(interpreter.scripts.size(), 1u);
    EXPECT_EQ(interpreter.scripts[0], "SELEXPLORER EXPLRETRIEVE 0");
}

// Does not write a user name as MainFrameCoreTest does. Each test calls Start itself, after
// preparing whatever files it needs.
class FirstStartConnect : public ShellFixture {};

TEST_F(FirstStartConnect, ShowsCheckParametersMessageBeforeConnecting) {
    Start();
    frame->ConnectToService();
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].title, "");
    EXPECT_NE(prompts.shown[0].text.find("Prima di procedere alla certificazione"), std::string::npos);
    // The message only informs: once it has been shown, connecting goes on.
    EXPECT_EQ(channel->connectCalls, 1);
}

TEST_F(FirstStartConnect, AlreadyCertifiedSkipsThePreparation) {
    // The file names no user, so the mark alone must be enough to skip the message.
    std::ofstream(directories.SettingsFile()) << "[User]\nAlreadyCertified=1\n";
    Start();
    frame->ConnectToService();
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_EQ(channel->connectCalls, 1);
}

} // namespace
} // namespace vnt::testing
