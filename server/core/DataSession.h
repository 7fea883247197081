#pragma once

#include "core/CommandDispatcher.h"
#include "core/IncomingRequest.h"
#include "core/OutgoingPacket.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace vntd {

struct SessionLimits {
    std::chrono::milliseconds ackTimeout{30000};
    std::chrono::milliseconds partialFrameTimeout{30000};
    std::size_t maxOutputBacklog = 1u << 20;
    std::size_t maxMalformedFrames = 64;
    // A session with nothing under way that hears nothing for this long goes.
    std::chrono::milliseconds idleTimeout{std::chrono::minutes(15)};
    // Bytes all of a session's unfinished requests may hold in memory.
    std::size_t maxHeldBytes = 32u << 20;
    ReceiveLimits receive;
    // Test option: the connection is dropped after this many frames of file
    // packets have been sent (0: never).
    std::size_t dropAfterFileFrames = 0;
};

// The server's side of one data connection, without the socket: bytes in,
// bytes out. Every complete received frame is acknowledged with 0x40; the
// server's own frames go one at a time, the next only after the client's
// acknowledgement. Answers go out under the handle of the client's request,
// exchanges the server starts under handle 0, one message after another.
class DataSession {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::uint8_t Ack = 0x40;
    static constexpr unsigned ServerHandle = 0;
    static constexpr unsigned ServerPriority = 4;

    DataSession(SessionContext context, const CommandDispatcher& dispatcher, SessionLimits limits,
                std::ostream& log, Clock::time_point now = Clock::now());

    void Receive(std::string_view bytes, Clock::time_point now);
    // Bytes waiting to go to the client; report what was written with Written.
    std::string_view Pending() const { return m_output; }
    void Written(std::size_t count, Clock::time_point now);
    void StartExchange(std::vector<OutgoingPacket> packets, Clock::time_point now);

    // False once the session must be dropped; FailureReason says why.
    bool Check(Clock::time_point now);
    std::optional<Clock::time_point> NextDeadline() const;
    bool Failed() const { return !m_failure.empty(); }
    const std::string& FailureReason() const { return m_failure; }
    // Stop reading while the client does not take what it is sent.
    bool WantsInput() const { return m_output.size() < 64 * 1024; }
    bool AwaitingAck() const { return m_awaitingAck; }
    bool Idle() const { return m_queue.empty() && !m_awaitingAck; }
    const SessionContext& Context() const { return m_context; }
    // Bytes the unfinished requests hold in memory.
    std::size_t HeldBytes() const;

private:
    struct OutgoingMessage {
        unsigned handle = 0;
        unsigned priority = 0;
        std::vector<OutgoingPacket> packets;
        std::size_t current = 0;
        bool started = false;
    };

    void OnFrame(const vnt::OFrame& frame, Clock::time_point now);
    void OnAck();
    void Pump(Clock::time_point now);
    void Fail(std::string reason);
    // Since when nothing has been under way; none while something is.
    std::optional<Clock::time_point> IdleSince() const;
    bool CancelUnsentAnswer(unsigned handle);
    void StopAnswer(unsigned handle);

    SessionContext m_context;
    const CommandDispatcher& m_dispatcher;
    SessionLimits m_limits;
    std::ostream& m_log;

    std::array<IncomingRequest, 16> m_table;
    std::array<bool, 16> m_answering{};
    std::deque<OutgoingMessage> m_queue;
    std::string m_output;

    vnt::OFrame::WireImage m_frame{};
    std::size_t m_frameFill = 0;
    Clock::time_point m_frameStarted;
    bool m_awaitingAck = false;
    // Stream offsets of what was received: all of it, the next unit boundary,
    // and where the acknowledgement of the frame in flight may begin.
    std::uint64_t m_received = 0;
    std::uint64_t m_position = 0;
    std::uint64_t m_acknowledgementFrom = 0;
    bool m_messageSent = false;
    bool m_frameUnwritten = false;
    Clock::time_point m_ackDeadline;
    std::size_t m_malformedFrames = 0;
    Clock::time_point m_lastHeard;
    std::size_t m_fileFramesSent = 0;
    std::string m_failure;
};

} // namespace vntd
