#pragma once

#include <string>

namespace vnt {

// The main frame's connection state and what the status-bar panes 1 and 2
// show for it: "ONLINE" while online, "ATTESA" while waiting (even during a
// transfer), "TRASF." while only transferring, nothing otherwise.
class StatusIndicators {
public:
    void SetOnline(bool on);
    void SetWaiting(bool on);
    void SetTransfer(bool on);

    bool Online() const { return m_online; }
    bool Waiting() const { return m_waiting; }
    bool Transfer() const { return m_transfer; }

    const std::string& ActivityText() const { return m_activityText; } // pane 1
    const std::string& OnlineText() const { return m_onlineText; }     // pane 2

    // Idle-time enabling of the panes: a disabled pane is drawn empty.
    bool ActivityPaneEnabled() const { return m_waiting || m_transfer; }
    bool OnlinePaneEnabled() const { return m_online; }
    bool CountersPaneEnabled() const { return m_online; }

private:
    bool m_online = false;
    bool m_waiting = false;
    bool m_transfer = false;
    std::string m_activityText;
    std::string m_onlineText;
};

// Pane 0's text for a request's progress notification: "<n>% completato",
// or empty for 0 (the completion notice).
std::string ProgressText(unsigned percent);

} // namespace vnt
