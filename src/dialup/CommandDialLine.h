#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dialup/ChildProcess.h"
#include "dialup/DialLine.h"
#include "dialup/RasTypes.h"
#include "platform/MessageQueue.h"

namespace vnt {

// A call placed by the user's own dialler program (a pppd call, say), for
// machines with a real modem. The program gets the number, the user name and
// the entry in VNT_DIAL_NUMBER, VNT_DIAL_USER and VNT_DIAL_ENTRY, the
// modem's initialisation string in VNT_DIAL_INIT, and the
// password as the first line of its standard input. It may report progress
// with output lines "STATE n" and a failure with "ERROR n" (codes of the
// layer). The line is up when it reports STATE 8192 or exits with status 0;
// any other exit is a failure, its status read as a pppd exit code. Hanging
// up ends a program still holding the line, or runs the hang-up command.
class CommandDialLine final : public DialLine, private MessageTarget {
public:
    static constexpr std::uint32_t PollTimer = 1;
    static constexpr std::uint32_t PollPeriodMs = 100;
    static constexpr int HangUpTimeoutMs = 5000;
    // Output without a line end is dropped past this size.
    static constexpr std::size_t PendingLimit = 4096;

    struct Commands {
        std::vector<std::string> dial;   // program and arguments
        std::vector<std::string> hangUp; // may be empty
        std::string initString;          // the modem's, as VNT_DIAL_INIT
    };

    CommandDialLine(MessageQueue& queue, ras::RasNotifier notifier, Commands commands,
                    ras::RasDialParams params);
    ~CommandDialLine() override;
    CommandDialLine(const CommandDialLine&) = delete;
    CommandDialLine& operator=(const CommandDialLine&) = delete;

    int Start() override;
    void HangUp() override;

    // The layer's error for a pppd exit status; Disconnected for others.
    static int ErrorOfExitStatus(int status);

private:
    std::intptr_t HandleMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;
    void Check();
    void TakeLine(const std::string& line);
    void Notify(unsigned state, int error);
    void StopPolling();

    MessageQueue& m_queue;
    ras::RasNotifier m_notifier;
    Commands m_commands;
    ras::RasDialParams m_params;
    ChildProcess m_process;
    WindowHandle m_window = NoWindow;
    std::string m_pending; // output after the last complete line
    std::optional<int> m_reportedError;
    bool m_connected = false;
    bool m_finished = false;
};

} // namespace vnt
