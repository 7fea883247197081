#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/ServiceCounters.h"
#include "app/StatusIndicators.h"
#include "net/MainFrameIndicators.h"
#include "platform/MessageQueue.h"
#include "platform/TimerIds.h"

namespace vnt {

class CClientApp;
class CommandTarget;
class StatusBarView;

// The main frame's behaviour without its widgets: the indicators and
// counters, the socket and request messages, the three timers, command 101,
// connecting and disconnecting. Registers itself with the message queue as
// the frame's window.
class MainFrameCore final : public MessageTarget, public MainFrameIndicators {
public:
    MainFrameCore(CClientApp& app, StatusBarView& view, ServiceCounters::Clock clock);
    ~MainFrameCore() override;
    MainFrameCore(const MainFrameCore&) = delete;
    MainFrameCore& operator=(const MainFrameCore&) = delete;

    WindowHandle Handle() const { return m_handle; }

    void SetOnlineIndicator(bool on) override;
    void SetWaitingIndicator(bool on) override;
    void SetTransferIndicator(bool on) override;
    void StartServiceCounters(unsigned dayCount, unsigned secondsAllowance, unsigned messageCount);
    void ShowServiceCounters(bool show);

    const StatusIndicators& Indicators() const { return m_indicators; }

    // Idle-time enabling of the panes and the commands.
    void UpdateIdle();
    bool IsCommandEnabled(std::uint32_t command) const;

    void ConnectToService();
    void DisconnectFromService();
    // The steps before a newcomer's very first connection; false stops it.
    // Without them the first start only shows its message.
    void SetFirstStartPreparation(std::function<bool()> prepare) { m_prepareFirstStart = std::move(prepare); }

    // The download manager's say in disconnecting and its restart at timer 2;
    // set by the composition root once the download windows exist.
    struct TransferHooks {
        std::function<bool(WindowHandle owner)> mayStop;
        std::function<void()> restart;
    };
    void SetTransferHooks(TransferHooks hooks) { m_transfers = std::move(hooks); }
    // Whether the client may end now: the download manager may ask first.
    bool MayEnd() { return !m_transfers.mayStop || m_transfers.mayStop(m_handle); }

    // Targets asked first, in the order added, for the commands of the
    // windows above the shell; each is removed before it goes.
    void AddCommandTarget(CommandTarget& target);
    void RemoveCommandTarget(CommandTarget& target);

    // Runs a menu or toolbar command the frame's widgets do not handle
    // themselves: through the first target that claims it, else the frame's
    // own (connecting, disconnecting, the navigator's script).
    void OnCommand(std::uint32_t command);
    // Whether a target added above the shell claims the command.
    bool IsClaimed(std::uint32_t command) const {
        bool enabled = false;
        return ClaimingTarget(command, enabled) != nullptr;
    }

    // The forum outbox chain: its first send (timer 2, when the settings ask
    // for it) and its notices (WM_USER+251). Either may be empty.
    // The forum outbox chain's notifications (WM_USER+251); the chain starts
    // with "Invia posta in casella", which the mail windows carry.
    struct ForumOutboxHooks {
        std::function<void(std::intptr_t)> onNotice;
    };
    void SetForumOutbox(ForumOutboxHooks hooks) { m_forumOutbox = std::move(hooks); }

    std::intptr_t HandleMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;

private:
    void OnTimer(std::uint32_t id);
    void ClearConnectionState();
    // The first added target that claims the command, with its state.
    CommandTarget* ClaimingTarget(std::uint32_t command, bool& enabled) const;

    CClientApp& m_app;
    StatusBarView& m_view;
    StatusIndicators m_indicators;
    ServiceCounters m_counters;
    WindowHandle m_handle = NoWindow;
    std::vector<CommandTarget*> m_targets;
    TransferHooks m_transfers;
    std::function<bool()> m_prepareFirstStart;
    ForumOutboxHooks m_forumOutbox;
};

} // namespace vnt
