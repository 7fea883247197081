#include "dialup/CommandDialLine.h"

#include <array>
#include <utility>

#include "dialup/DiallerReport.h"
#include "platform/Log.h"

namespace vnt {

namespace {

// pppd's exit statuses and the failures they stand for.
constexpr std::array<std::pair<int, int>, 12> PppdExits{{
    {1, ras::error::HardwareFailure},        // fatal error
    {2, ras::error::CannotStartDialler},     // options
    {4, ras::error::CannotStartDialler},     // no PPP in the kernel
    {6, ras::error::PortNotAvailable},       // serial port locked
    {7, ras::error::DeviceNotFound},         // serial port cannot be opened
    {8, ras::error::NoAnswer},               // connect script failed
    {10, ras::error::PppNoResponse},         // IPCP negotiation failed
    {11, ras::error::AuthenticationFailure}, // peer failed to authenticate
    {15, ras::error::PppNoResponse},         // peer not responding
    {16, ras::error::NoCarrier},             // modem hung up
    {18, ras::error::HardwareFailure},       // init script failed
    {19, ras::error::AuthenticationFailure}, // we failed to authenticate
}};

} // namespace

CommandDialLine::CommandDialLine(MessageQueue& queue, ras::RasNotifier notifier, Commands commands,
                                 ras::RasDialParams params)
    : m_queue(queue), m_notifier(notifier), m_commands(std::move(commands)), m_params(std::move(params)) {}

CommandDialLine::~CommandDialLine() {
    HangUp();
}

int CommandDialLine::ErrorOfExitStatus(int status) {
    for (const auto& [exit, error] : PppdExits)
        if (exit == status)
            return error;
    return ras::error::Disconnected;
}

int CommandDialLine::Start() {
    if (m_commands.dial.empty())
        return ras::error::CannotStartDialler;
    const std::vector<std::string> environment{
        "VNT_DIAL_NUMBER=" + m_params.phoneNumber, "VNT_DIAL_USER=" + m_params.userName,
        "VNT_DIAL_ENTRY=" + m_params.entryName, "VNT_DIAL_INIT=" + m_commands.initString};
    if (log::Enabled(log::DialUp))
        log::Stream(log::DialUp) << "dialler " << m_commands.dial.front() << " for " << m_params.phoneNumber
                                 << "\n";
    if (m_process.Start(m_commands.dial, environment, m_params.password + "\n") != 0)
        return ras::error::CannotStartDialler;
    m_window = m_queue.Register(*this);
    m_queue.SetTimer(m_window, PollTimer, PollPeriodMs);
    Notify(ras::state::OpenPort, ras::error::Success);
    return ras::error::Success;
}

void CommandDialLine::StopPolling() {
    if (m_window == NoWindow)
        return;
    m_queue.KillTimer(m_window, PollTimer);
    m_queue.Unregister(m_window);
    m_window = NoWindow;
}

void CommandDialLine::HangUp() {
    StopPolling();
    const bool held = m_process.Running();
    if (held)
        m_process.Terminate();
    else if (m_connected && !m_commands.hangUp.empty()) {
        ChildProcess hangUp;
        if (hangUp.Start(m_commands.hangUp, {"VNT_DIAL_ENTRY=" + m_params.entryName}, {}) == 0)
            hangUp.WaitOrTerminate(HangUpTimeoutMs);
    }
    if ((held || m_connected) && log::Enabled(log::DialUp))
        log::Stream(log::DialUp) << "dialler line hung up\n";
    m_connected = false;
    m_finished = true;
}

std::intptr_t CommandDialLine::HandleMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t) {
    if (message == msg::WM_TIMER && wParam == PollTimer)
        Check();
    return 0;
}

void CommandDialLine::Check() {
    // Output is read for as long as the program runs, so a dialler that
    // holds the line never blocks on a full pipe.
    m_pending += m_process.ReadOutput();
    for (std::size_t end = m_pending.find('\n'); end != std::string::npos; end = m_pending.find('\n')) {
        std::string line = m_pending.substr(0, end);
        m_pending.erase(0, end + 1);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        TakeLine(line);
    }
    if (m_pending.size() > PendingLimit)
        m_pending.clear();
    const std::optional<ChildProcess::Exit> exit = m_process.Poll();
    if (!exit)
        return;
    StopPolling();
    if (m_finished)
        return; // a program that held the line has dropped it
    m_finished = true;
    if (exit->normal && exit->status == 0 && !m_reportedError) {
        m_connected = true;
        Notify(ras::state::Connected, ras::error::Success);
        return;
    }
    const int error = m_reportedError ? *m_reportedError
                      : exit->normal  ? ErrorOfExitStatus(exit->status)
                                      : ras::error::UserDisconnection;
    Notify(ras::state::Disconnected, error);
}

void CommandDialLine::TakeLine(const std::string& line) {
    if (log::Enabled(log::DialUp)) {
        // A dialler that echoes its input must not put the password in the log.
        const bool secret = !m_params.password.empty() && line.find(m_params.password) != std::string::npos;
        log::Stream(log::DialUp) << "dialler: " << (secret ? "(line withheld)" : line) << "\n";
    }
    if (m_finished)
        return;
    const DiallerReport report = ParseDiallerLine(line);
    if (report.kind == DiallerReport::Kind::State) {
        if (report.value == ras::state::Connected) {
            // The program holds the line while it runs.
            m_connected = true;
            m_finished = true;
        }
        Notify(report.value, ras::error::Success);
    } else if (report.kind == DiallerReport::Kind::Error) {
        m_reportedError = static_cast<int>(report.value);
    }
}

void CommandDialLine::Notify(unsigned state, int error) {
    m_queue.Post(m_notifier.window, m_notifier.message, state, error);
}

} // namespace vnt
