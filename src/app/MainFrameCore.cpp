/*
 * Receives the queue's messages and turns them into channel calls, timer work and commands. A
 * command is offered first to the registered targets, and what none claims falls to the frame's
 * own few. The indicators and counters hold the state, and the status bar view is rewritten from
 * them after a change. Going online or offline passes through SetOnlineIndicator, whose state also
 * decides which unclaimed commands are enabled.
 */
#include "app/MainFrameCore.h"
#include "platform/TimerIds.h"

#include "app/CClientApp.h"
#include "app/CommandEnabling.h"
#include "app/MenuLayout.h"
#include "app/StatusBarView.h"
#include "dialogs/FirstStart.h"
#include "platform/CommandIds.h"
#include "platform/CommandTarget.h"
#include "platform/Log.h"
#include "platform/Prompts.h"
#include "platform/WindowMessages.h"
#include "settings/OSettings.h"

namespace vnt {

MainFrameCore::MainFrameCore(CClientApp& app, StatusBarView& view, ServiceCounters::Clock clock)
    : m_app(app), m_view(view), m_counters(std::move(clock)) {
    // Registered once the members are built; the handle then names this frame in its timers,
    // prompts and the question put to the transfers.
    m_handle = m_app.Queue().Register(*this);
}

MainFrameCore::~MainFrameCore() {
    // The timers are kept under the handle, so they end before it is given back.
    m_app.Queue().KillTimer(m_handle, timers::ChannelTick);
    m_app.Queue().KillTimer(m_handle, timers::Outbox);
    m_app.Queue().KillTimer(m_handle, timers::Allowance);
    m_app.Queue().Unregister(m_handle);
}

void MainFrameCore::SetOnlineIndicator(bool on) {
    m_indicators.SetOnline(on);
    m_view.SetPaneText(StatusBarView::OnlinePane, m_indicators.OnlineText());
    // However the connection ended, the allowance stops counting with it, and
    // a script still running no longer owns a request of the reset table.
    if (!on) {
        m_app.Queue().KillTimer(m_handle, timers::Allowance);
        m_app.AbandonExecutingRequest();
    }
}

void MainFrameCore::SetWaitingIndicator(bool on) {
    m_indicators.SetWaiting(on);
    // Waiting and transfer share this pane, so its text is asked of the indicators, which know
    // both, and not derived from the flag just given.
    m_view.SetPaneText(StatusBarView::ActivityPane, m_indicators.ActivityText());
}

void MainFrameCore::SetTransferIndicator(bool on) {
    m_indicators.SetTransfer(on);
    m_view.SetPaneText(StatusBarView::ActivityPane, m_indicators.ActivityText());
}

void MainFrameCore::StartServiceCounters(unsigned dayCount, unsigned secondsAllowance,
                                         unsigned messageCount) {
    // The periodic timer is needed only when Start returns true; the text is shown in either case,
    // and OnTimer redraws it on each tick.
    if (m_counters.Start(dayCount, secondsAllowance, messageCount))
        m_app.Queue().SetTimer(m_handle, timers::Allowance, timers::AllowancePeriodMs);
    ShowServiceCounters(true);
}

void MainFrameCore::ShowServiceCounters(bool show) {
    // Hiding only empties the pane. The allowance timer goes on, and its next tick shows the text
    // again.
    m_view.SetPaneText(StatusBarView::CountersPane, show ? m_counters.Text() : std::string());
}

void MainFrameCore::AddCommandTarget(CommandTarget& target) {
    // Kept as a bare pointer and not owned, so a target must be removed before it is destroyed.
    // The order of adding is the order of asking.
    m_targets.push_back(&target);
}

void MainFrameCore::RemoveCommandTarget(CommandTarget& target) {
    std::erase(m_targets, &target);
}

// The first target to return true decides, even when it leaves the command disabled: if two claim
// the same one, the second is not asked. Each gets a fresh state, so changes by a target that
// declines do not reach the next. Without a claim, enabled keeps the caller's value.
CommandTarget* MainFrameCore::ClaimingTarget(std::uint32_t command, bool& enabled) const {
    for (CommandTarget* target : m_targets) {
        CommandState state(command);
        if (target->OnUpdateCommand(state)) {
            enabled = state.IsEnabled();
            return target;
        }
    }
    return nullptr;
}

bool MainFrameCore::IsCommandEnabled(std::uint32_t command) const {
    bool enabled = false;
    if (ClaimingTarget(command, enabled))
        return enabled;
    // Unclaimed, the offline reader has no windows in this run: it is never open.
    return vnt::IsCommandEnabled(command, EnablingState{m_indicators.Online(), false});
}

void MainFrameCore::UpdateIdle() {
    m_view.SetPaneEnabled(StatusBarView::ActivityPane, m_indicators.ActivityPaneEnabled());
    m_view.SetPaneEnabled(StatusBarView::OnlinePane, m_indicators.OnlinePaneEnabled());
    m_view.SetPaneEnabled(StatusBarView::ErrorPane, false);
    m_view.SetPaneEnabled(StatusBarView::CountersPane, m_indicators.CountersPaneEnabled());
    // Each id is put to the targets again, and one found in both menu and toolbar twice, so
    // OnUpdateCommand should be quick and free of side effects.
    ForEachMenuCommand(MainMenu(),
                       [this](std::uint32_t id) { m_view.SetCommandEnabled(id, IsCommandEnabled(id)); });
    for (std::uint32_t id : ToolbarSlots())
        if (id != 0)
            m_view.SetCommandEnabled(id, IsCommandEnabled(id));
}

void MainFrameCore::ConnectToService() {
    AppChannel* channel = m_app.Channel();
    if (!channel || channel->IsConnected())
        return;
    OSettings& settings = m_app.Settings();
    // Both signs must be missing: an empty user name with AlreadyCertified at 1 goes straight to
    // connecting. The hook can cancel by returning false, while the plain message only informs and
    // connecting follows.
    if (settings.GetUserName().empty() && settings.Profile().GetInt("User", "AlreadyCertified", 0) == 0) {
        if (m_prepareFirstStart) {
            if (!m_prepareFirstStart())
                return;
        } else {
            // First start: the user is asked to check the connection parameters.
            MessageBoxRequest box;
            box.owner = m_handle;
            box.text = FirstStartText;
            m_app.GetPrompts().ShowMessage(box);
        }
    }
    if (channel->ConnectAndCertify())
        SetOnlineIndicator(true);
}

void MainFrameCore::DisconnectFromService() {
    AppChannel* channel = m_app.Channel();
    if (!channel || !channel->IsConnected())
        return;
    // Asked before anything is closed, so a refusal leaves the connection and the indicators as
    // they were.
    if (m_transfers.mayStop && !m_transfers.mayStop(m_handle))
        return;
    channel->CloseConnection();
    ClearConnectionState();
}

void MainFrameCore::ClearConnectionState() {
    SetOnlineIndicator(false);
    SetWaitingIndicator(false);
    m_app.Queue().KillTimer(m_handle, timers::Allowance);
}

// Enabling is checked again here because commands also come from timers and messages, not just
// from menus the last idle pass has updated. A command claimed but disabled ends here and does not
// fall through to the frame's own handling.
void MainFrameCore::OnCommand(std::uint32_t command) {
    bool enabled = false;
    if (CommandTarget* target = ClaimingTarget(command, enabled)) {
        if (enabled)
            target->OnCommand(command);
        return;
    }
    if (!IsCommandEnabled(command))
        return;
    switch (command) {
    case cmd::Connect:
        ConnectToService();
        return;
    case cmd::Disconnect:
        DisconnectFromService();
        return;
    case cmd::Navigator:
        // An interpreter that runs nothing would complete the script without opening a window, so
        // none is sent to it.
        if (m_app.Interpreter().Interprets())
            m_app.RunClientScript("SELEXPLORER EXPLRETRIEVE 0");
        return;
    default:
        // The subsystems' windows claim every other command of the menus.
        return;
    }
}

void MainFrameCore::OnTimer(std::uint32_t id) {
    switch (id) {
    case timers::ChannelTick:
        if (AppChannel* channel = m_app.Channel())
            channel->CheckTimeouts();
        break;
    case timers::Outbox:
        // Once after certification: restart the download list, send the outbox.
        if (m_transfers.restart && m_app.Settings().DownloadRestart())
            m_transfers.restart();
        // Takes the same way as a menu choice, so a target must claim and enable the command for
        // the sending to start.
        if (m_app.Settings().SendOutboxAtStart())
            OnCommand(cmd::SendOutboxes);
        // The timer would repeat; ending it here makes this a single run.
        m_app.Queue().KillTimer(m_handle, timers::Outbox);
        break;
    case timers::Allowance:
        ShowServiceCounters(true);
        break;
    default:
        break;
    }
}

std::intptr_t MainFrameCore::HandleMessage(std::uint32_t message, std::uintptr_t wParam,
                                           std::intptr_t lParam) {
    switch (message) {
    case msg::DataSocket:
        if (AppChannel* channel = m_app.Channel())
            return channel->HandleSocketMessage(message, wParam, lParam);
        return 0;
    case msg::RequestNotify:
        m_view.SetPaneText(StatusBarView::PromptPane, ProgressText(static_cast<unsigned>(wParam)));
        return 0;
    case msg::WM_TIMER:
        OnTimer(static_cast<std::uint32_t>(wParam));
        return 0;
    case msg::WM_COMMAND:
        // The value of wParam decides how lParam is read: with CommandRunReceived and lParam 7,
        // the answer held under handle 7 is run, while with cmd::Connect lParam is ignored.
        if (wParam == msg::CommandRunReceived)
            m_app.RunReceivedCommand(static_cast<int>(lParam));
        else
            OnCommand(static_cast<std::uint32_t>(wParam));
        return 0;
    case msg::ForumOutboxChain:
        if (m_forumOutbox.onNotice)
            m_forumOutbox.onNotice(lParam);
        // The notice is answered with 1 whether or not a hook took it, unlike the other messages
        // handled here.
        return 1;
    default:
        return 0;
    }
}

} // namespace vnt
