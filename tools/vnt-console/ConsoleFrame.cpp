/*
 * Drives a channel from a terminal: RunOnce pumps sockets, messages and timers, RunUntil repeats
 * it until a condition holds or time runs out, and HandleMessage passes on what concerns the
 * channel. RunConnectDialog waits through RunUntil as well. Attach must come first: until then
 * messages are answered with 0 and a connect attempt has no context to work with. Text to be shown
 * is converted from CP1252 to UTF-8 on its way out.
 */
#include "ConsoleFrame.h"
#include "platform/TimerIds.h"

#include "net/ConnectAttempt.h"
#include "net/ConnectionSettings.h"
#include "net/OTcpIpChan.h"
#include "platform/Cp1252.h"
#include "platform/WindowMessages.h"

namespace vnt {
namespace {

class StatusPrinter : public ConnectAttempt::Observer {
public:
    explicit StatusPrinter(std::ostream& out) : m_out(out) {}
    void OnStatusText(const std::string& text) override { m_out << "  " << Cp1252ToUtf8(text) << '\n'; }
    void OnFinished(ConnectAttempt::Outcome) override {}

private:
    std::ostream& m_out;
};

} // namespace

ConsoleFrame::ConsoleFrame(PolledMessageQueue& queue, std::ostream& diagnostics)
    : m_queue(queue), m_out(diagnostics) {}

void ConsoleFrame::RunOnce() {
    m_queue.PumpSockets(20);
    m_queue.PumpAll();
    // The fake queue's timers run on a virtual clock: keep it in step with the real one.
    const auto now = std::chrono::steady_clock::now();
    // Only whole milliseconds are passed on, and m_clock moves by that same amount, so the rest
    // counts next time: after 20.7 ms the timers advance by 20 and 0.7 ms carries over.
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - m_clock);
    if (elapsed.count() > 0) {
        m_clock += elapsed;
        m_queue.AdvanceTime(static_cast<std::uint64_t>(elapsed.count()));
    }
}

// The condition is tested before the deadline, so one that already holds succeeds without a round,
// and one met during the last round still counts even if the limit has passed.
bool ConsoleFrame::RunUntil(const std::function<bool()>& done, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        RunOnce();
    }
    return true;
}

std::intptr_t ConsoleFrame::HandleMessage(std::uint32_t message, std::uintptr_t wParam,
                                          std::intptr_t lParam) {
    if (m_channel == nullptr) {
        return 0;
    }
    if (message == msg::DataSocket) {
        return m_channel->OnSocketMessage(message, wParam, lParam);
    }
    if (message == msg::WM_TIMER && wParam == 1) {
        m_channel->Tick();
    } else if (message == msg::WM_TIMER && wParam == timers::Outbox) {
        m_queue.KillTimer(m_net->mainFrame, timers::Outbox);
    } else if (message == msg::WM_COMMAND && wParam == msg::CommandRunReceived) {
        // Kept for the code waiting in RunUntil, which can test this list to learn that an answer
        // has come.
        m_commands.push_back(static_cast<std::uintptr_t>(lParam));
    }
    return 0;
}

bool ConsoleFrame::RunConnectDialog(OCommunicationChannel& channel) {
    StatusPrinter printer(m_out);
    ConnectAttempt attempt(channel, *m_net, &printer);
    if (!attempt.Start(m_user, m_password)) {
        m_out << "nome utente (max 20) o password (max 15) troppo lunghi\n";
        return false;
    }
    // A dialog stays open after some failures (a malformed certification
    // answer) until the user cancels; the console has no user, so the channel
    // falling back to idle ends the attempt too. The time limit is the
    // channel's own count, in case nothing at all happens.
    bool underWay = false;
    // The channel may still be idle when the wait begins, so idle counts as the end only after
    // another state has been seen.
    const auto over = [&] {
        underWay = underWay || channel.GetConnectionState() != OCommunicationChannel::Idle;
        return attempt.Finished() ||
               (underWay && channel.GetConnectionState() == OCommunicationChannel::Idle);
    };
    const bool ended = RunUntil(over, std::chrono::seconds(m_net->settings.ConnectTime() + 1));
    // Running out of time or falling back to idle can leave the attempt unfinished; it is
    // cancelled before its outcome is read.
    if (!ended || !attempt.Finished()) {
        attempt.Cancel();
    }
    return attempt.GetOutcome() == ConnectAttempt::Outcome::Certified;
}

void ConsoleFrame::StartServiceCounters(std::uint16_t dayCount, std::uint16_t secondsAllowance,
                                        std::uint16_t messageCount) {
    m_counters = {dayCount, secondsAllowance, messageCount, true};
}

void ConsoleFrame::RunStartupScript(const std::string& script) {
    m_out << "script di avvio (non eseguito): " << Cp1252ToUtf8(script);
}

PromptAnswer ConsoleFrame::ShowMessage(const MessageBoxRequest& request) {
    m_out << '[' << Cp1252ToUtf8(request.title.empty() ? "Varneta" : request.title) << "] "
          << Cp1252ToUtf8(request.text) << '\n';
    // Nobody is there to answer, so a yes/no question is taken as agreed.
    return request.buttons == PromptButtons::YesNo || request.buttons == PromptButtons::YesNoCancel
               ? PromptAnswer::Yes
               : PromptAnswer::Ok;
}

} // namespace vnt
