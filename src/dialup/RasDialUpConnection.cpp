/*
 * Places a call by handing a fresh DialAttempt to the runner and reading its outcome afterwards.
 * The attempt ends with Dial; only the connection handle survives, and the caller passes it to
 * HangUp to end the call.
 */
#include "dialup/RasDialUpConnection.h"

#include "dialup/RemoteAccess.h"
#include "platform/Log.h"

namespace vnt {

RasDialUpConnection::RasDialUpConnection(DialAttempt::Services services, ModalRunner runner)
    : m_services(services), m_runner(std::move(runner)) {}

std::optional<DialUpConnection::Handle> RasDialUpConnection::Dial() {
    DialAttempt attempt(m_services);
    m_runner(attempt);
    // A runner may return with the attempt still open, so it is cancelled before the outcome is
    // read.
    if (!attempt.Finished())
        attempt.Cancel();
    if (attempt.GetOutcome() != DialAttempt::Outcome::Connected)
        return std::nullopt;
    if (log::Enabled(log::DialUp))
        log::Stream(log::DialUp) << "line " << attempt.Connection() << " up\n";
    return attempt.Connection();
}

void RasDialUpConnection::HangUp(Handle line) {
    if (log::Enabled(log::DialUp))
        log::Stream(log::DialUp) << "line " << line << " hung up\n";
    m_services.access.RasHangUpA(line);
}

} // namespace vnt
