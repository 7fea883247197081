/*
 * Drives one call from its start to a final outcome. Start places the call with this object's
 * window as the notifier, so later progress arrives as messages through HandleMessage and
 * OnDialEvent. A failure reported by an event does not end the attempt on the spot: a cancel
 * command is posted, comes back to HandleMessage and hangs up there. Once an outcome is set,
 * further events and cancels are ignored.
 */
#include "dialup/DialAttempt.h"

#include "dialup/ConnectionStateText.h"
#include "dialup/DialParameters.h"
#include "dialup/RemoteAccess.h"
#include "dialup/UpdatePhonebookEntry.h"
#include "platform/Prompts.h"
#include "settings/OSettings.h"

namespace vnt {

namespace {

// The command the dialog posts itself to cancel after a failed state.
constexpr std::uintptr_t CancelCommand = 2;

} // namespace

DialAttempt::DialAttempt(Services services) : m_services(services) {
    m_window = m_services.queue.Register(*this);
}

// An attempt still running is hung up and reported as failed, so an observer that is set must
// still exist at this point. A connected line is left open for the holder of its handle.
DialAttempt::~DialAttempt() {
    if (!Finished())
        Cancel();
    m_services.queue.Unregister(m_window);
}

void DialAttempt::Start() {
    UpdatePhonebookEntry(m_services.access, m_services.prompts, m_services.settings.TelPrimary());
    const ras::RasDialParams params = BuildDialParameters(m_services.settings, m_services.dialUp);
    const int error = m_services.access.RasDialA(params, {m_window, ras::DialEvent}, m_connection);
    if (error == ras::error::Success)
        return;
    // The entry already has a line, which counts as success; LocalRemoteAccess has put that line's
    // handle in m_connection.
    if (error == ras::error::PortAlreadyOpen) {
        Finish(Outcome::Connected);
        return;
    }
    ShowError(error, "Undefined RasDial Error.", false);
    // A call that failed to start can still have a handle, since LocalRemoteAccess keeps the line
    // even then; without the hang-up the entry would stay occupied.
    if (m_connection != ras::NoConnection)
        m_services.access.RasHangUpA(m_connection);
    m_connection = ras::NoConnection;
    Finish(Outcome::Failed);
}

void DialAttempt::Cancel() {
    if (Finished())
        return;
    if (m_connection != ras::NoConnection)
        m_services.access.RasHangUpA(m_connection);
    m_connection = ras::NoConnection;
    Finish(Outcome::Failed);
}

std::intptr_t DialAttempt::HandleMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    if (message == ras::DialEvent)
        OnDialEvent(static_cast<unsigned>(wParam), static_cast<int>(lParam));
    else if (message == msg::WM_COMMAND && wParam == CancelCommand)
        Cancel();
    return 0;
}

void DialAttempt::OnDialEvent(unsigned state, int error) {
    if (Finished())
        return;
    m_status = ConnectionStateText(state);
    if (m_observer)
        m_observer->OnStatusText(m_status);
    if (error != ras::error::Success) {
        ShowError(error, "Undefined RAS Dial Error.", true);
        m_services.queue.Post(m_window, msg::WM_COMMAND, CancelCommand, 0);
        return;
    }
    // The line dropping carries the connected bit too, but is no success.
    if (state == ras::state::Disconnected)
        m_services.queue.Post(m_window, msg::WM_COMMAND, CancelCommand, 0);
    else if ((state & ras::state::ConnectedBit) != 0)
        Finish(Outcome::Connected);
}

void DialAttempt::ShowError(int error, const char* undefinedText, bool stopIcon) {
    MessageBoxRequest box;
    box.owner = m_window;
    box.text = m_services.access.RasGetErrorStringA(error).value_or(undefinedText);
    if (stopIcon)
        box.icon = PromptIcon::Stop;
    m_services.prompts.ShowMessage(box);
}

// The outcome is stored before the observer is told, so Finished() is already true inside
// OnFinished.
void DialAttempt::Finish(Outcome outcome) {
    m_outcome = outcome;
    if (m_observer)
        m_observer->OnFinished(outcome);
}

} // namespace vnt
