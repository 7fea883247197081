/*
 * Runs one connection attempt as a small state machine driven by queued messages. Start stores the
 * credentials and posts the first phase; HandleMessage then arms the countdown, opens the
 * connection and relays socket messages to the channel until a phase message or Cancel ends the
 * attempt. Finish records the outcome and tells the observer, and later messages are ignored.
 */
#include "net/ConnectAttempt.h"

#include "net/ConnectionSettings.h"
#include "net/OCommunicationChannel.h"
#include "platform/Directories.h"
#include "platform/FileAttributes.h"
#include "platform/Prompts.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"
#include "platform/WindowMessages.h"

namespace vnt {

ConnectAttempt::ConnectAttempt(OCommunicationChannel& channel, NetContext& net, Observer* observer)
    : m_channel(channel), m_net(net), m_observer(observer) {
    // The handle is the address for phase and socket messages, so it must exist before Start; the
    // destructor gives it up.
    m_window = m_net.queue.Register(*this);
}

ConnectAttempt::~ConnectAttempt() {
    m_net.queue.Unregister(m_window);
}

bool ConnectAttempt::Start(const std::string& userName, const std::string& password) {
    // Only an idle attempt can start, so a finished one is not reused. A name of 20 characters
    // passes and one of 21 is refused, leaving the outcome Idle.
    if (m_outcome != Outcome::Idle || userName.size() > MaxUserName || password.size() > MaxPassword) {
        return false;
    }
    m_net.memory.SignInEntered(userName, password);
    // The TCP/IP stack's own file must not be rewritten while we use the line.
    SetReadOnlyArchive(m_net.directories.SocketIni());
    m_outcome = Outcome::Running;
    SetStatus(StartingText);
    // Posting lets Start return before the connection is opened from HandleMessage.
    m_net.queue.Post(m_window, msg::ConnectPhaseFirst, 0, 0);
    return true;
}

// An attempt that was never started also ends as Cancelled, but there is no connection to close.
void ConnectAttempt::Cancel() {
    if (Finished()) {
        return;
    }
    m_channel.DisarmCountdown();
    // Sockets left open would keep reporting to a dialog that is gone.
    if (m_outcome == Outcome::Running) {
        m_channel.Disconnect();
    }
    Finish(Outcome::Cancelled);
}

std::intptr_t ConnectAttempt::HandleMessage(std::uint32_t message, std::uintptr_t wParam,
                                            std::intptr_t lParam) {
    if (Finished()) {
        return 0;
    }
    switch (message) {
    case msg::ConnectPhaseFirst:
        // The countdown is armed before opening, so it covers the opening too; the certified,
        // failed and cancelled endings each disarm it.
        m_channel.ArmCountdown(m_net.settings.ConnectTime());
        m_channel.OpenConnection(m_window);
        return 0;
    case msg::ConnectPhaseSecond:
        SetStatus(CertifyingText);
        return 0;
    case msg::ConnectPhaseThird:
        m_channel.DisarmCountdown();
        if (m_net.settings.CurrentSignIn().firstRegistration)
            m_net.memory.FirstRegistrationCertified();
        Finish(Outcome::Certified);
        return 0;
    case msg::ConnectPhaseFourth:
        m_channel.DisarmCountdown();
        m_net.prompts.ShowMessage({m_window, LoadString(ids::TitleClientError),
                                   LoadString(ids::CannotOpenChannel), PromptIcon::Stop, PromptButtons::Ok});
        Finish(Outcome::Failed);
        return 0;
    case msg::AddressSocket:
        SetStatus(SearchingText);
        return m_channel.OnSocketMessage(message, wParam, lParam);
    case msg::CertificationSocket:
    case msg::DataSocket:
        return m_channel.OnSocketMessage(message, wParam, lParam);
    default:
        return 0;
    }
}

void ConnectAttempt::SetStatus(const std::string& text) {
    m_status = text;
    if (m_observer != nullptr) {
        m_observer->OnStatusText(text);
    }
}

void ConnectAttempt::Finish(Outcome outcome) {
    // The outcome is set before the observer is called, so Finished() is already true inside
    // OnFinished.
    m_outcome = outcome;
    if (m_observer != nullptr) {
        m_observer->OnFinished(outcome);
    }
}

} // namespace vnt
