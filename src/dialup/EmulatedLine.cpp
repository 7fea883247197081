/*
 * Plays a fixed table of steps as timed notifications. Start registers a window and enters step 0.
 * EnterStep posts the state and arms a timer with that step's delay, and HandleMessage moves to
 * the next step when it fires, until Connected or the no-answer error ends the sequence. HangUp
 * stops it at any point and gives up the window.
 */
#include "dialup/EmulatedLine.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/Log.h"

namespace vnt {

namespace {

using ras::state::AllDevicesConnected, ras::state::AuthAck, ras::state::AuthLinkSpeed;
using ras::state::Authenticated, ras::state::ConnectDevice, ras::state::Connected;
using ras::state::AuthNotify, ras::state::AuthProject, ras::state::Authenticate;
using ras::state::DeviceConnected, ras::state::OpenPort, ras::state::PortOpened;

// A modem call of the time: the port, the dialling and the handshake of the
// modems take most of it, the PPP authentication the rest.
constexpr std::array<EmulatedLine::Step, 12> Steps{{
    {OpenPort, 150},
    {PortOpened, 100},
    {ConnectDevice, 1200},
    {DeviceConnected, 100},
    {AllDevicesConnected, 150},
    {Authenticate, 250},
    {AuthNotify, 150},
    {AuthLinkSpeed, 200},
    {AuthAck, 150},
    {Authenticated, 150},
    {AuthProject, 200},
    {Connected, 0},
}};

// The unsigned char parameter matters: std::isdigit is undefined for the negative values a plain
// char can hold.
bool HasDigit(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

} // namespace

EmulatedLine::EmulatedLine(MessageQueue& queue, ras::RasNotifier notifier, std::string phoneNumber)
    : m_queue(queue), m_notifier(notifier), m_number(std::move(phoneNumber)) {}

EmulatedLine::~EmulatedLine() {
    HangUp();
}

// With the table above this comes to 2800 ms; the last step adds nothing because no state follows
// it.
std::uint32_t EmulatedLine::CallDurationMs() {
    std::uint32_t total = 0;
    for (const Step& step : Steps)
        total += step.delayMs;
    return total;
}

int EmulatedLine::Start() {
    m_window = m_queue.Register(*this);
    m_active = true;
    m_step = 0;
    if (log::Enabled(log::DialUp))
        log::Stream(log::DialUp) << "emulated modem dials " << m_number << "\n";
    EnterStep();
    return ras::error::Success;
}

// The window handle doubles as the sign that the line was started, so a repeated call, or the
// destructor after a hang-up, does nothing.
void EmulatedLine::HangUp() {
    if (m_window == NoWindow)
        return;
    m_queue.KillTimer(m_window, StepTimer);
    m_queue.Unregister(m_window);
    m_window = NoWindow;
    m_active = false;
    if (log::Enabled(log::DialUp))
        log::Stream(log::DialUp) << "emulated modem hung up\n";
}

void EmulatedLine::EnterStep() {
    const Step& step = Steps[m_step];
    // A number without digits fails where the device would have connected, 150 + 100 + 1200 = 1450
    // ms into the call. The error goes out under ConnectDevice, the state already reported, so
    // DeviceConnected is not posted.
    if (step.state == DeviceConnected && !HasDigit(m_number)) {
        m_active = false;
        Notify(ConnectDevice, ras::error::NoAnswer);
        return;
    }
    Notify(step.state, ras::error::Success);
    if (step.state == Connected) {
        // Only the stepping ends here; the window stays registered until HangUp.
        m_active = false;
        return;
    }
    m_queue.SetTimer(m_window, StepTimer, step.delayMs);
}

std::intptr_t EmulatedLine::HandleMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t) {
    if (message != msg::WM_TIMER || wParam != StepTimer)
        return 0;
    // Stopping the timer makes each wait a single shot; EnterStep arms it again with the delay of
    // the step it enters.
    m_queue.KillTimer(m_window, StepTimer);
    if (m_active && m_step + 1 < Steps.size()) {
        ++m_step;
        EnterStep();
    }
    return 0;
}

void EmulatedLine::Notify(unsigned state, int error) {
    if (log::Enabled(log::DialUp))
        log::Stream(log::DialUp) << "state " << state << " error " << error << "\n";
    m_queue.Post(m_notifier.window, m_notifier.message, state, error);
}

} // namespace vnt
