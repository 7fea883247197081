/*
 * Keeps the connection flags and recomputes the pane texts whenever one changes. Waiting outranks
 * transfer, so each of those two setters looks at the other's flag, and the text doesn't depend on
 * the order of the calls.
 */
#include "app/StatusIndicators.h"

namespace vnt {

namespace {
constexpr const char* WaitingText = "ATTESA";
constexpr const char* TransferText = "TRASF.";
} // namespace

void StatusIndicators::SetOnline(bool on) {
    m_online = on;
    m_onlineText = on ? "ONLINE" : "";
}

void StatusIndicators::SetWaiting(bool on) {
    m_waiting = on;
    // When the wait ends during a transfer, the pane goes back to "TRASF." instead of going empty.
    m_activityText = on ? WaitingText : (m_transfer ? TransferText : "");
}

void StatusIndicators::SetTransfer(bool on) {
    m_transfer = on;
    if (on) {
        // While waiting, "ATTESA" keeps the pane.
        if (!m_waiting)
            m_activityText = TransferText;
        return;
    }
    m_activityText = m_waiting ? WaitingText : "";
}

std::string ProgressText(unsigned percent) {
    if (percent == 0)
        return {};
    return std::to_string(percent) + "% completato";
}

} // namespace vnt
