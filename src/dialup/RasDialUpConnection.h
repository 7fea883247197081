#pragma once

#include <functional>

#include "dialup/DialAttempt.h"
#include "dialup/DialUpConnection.h"
#include "dialup/DialUpSettings.h"

namespace vnt {

// The modem line through the remote-access layer: Dial runs the dial dialog
// modally (the runner shows it, or a test pumps its queue) and keeps the
// connection it leaves; HangUp hangs that connection up.
class RasDialUpConnection final : public DialUpConnection {
public:
    // Runs the attempt until it has finished (started, and cancelled when
    // the user closes the dialog).
    using ModalRunner = std::function<void(DialAttempt&)>;

    RasDialUpConnection(DialAttempt::Services services, ModalRunner runner);

    std::optional<Handle> Dial() override;
    void HangUp(Handle line) override;

    void SetRunner(ModalRunner runner) { m_runner = std::move(runner); }

private:
    DialAttempt::Services m_services;
    ModalRunner m_runner;
};

} // namespace vnt
