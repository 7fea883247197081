/*
 * Turns the client's byte stream into frames, frames into requests and requests into queued
 * answers, then sends those back a frame at a time. Receive cuts the stream at frame boundaries
 * and hands full frames to OnFrame, which dispatches a completed request and queues its answer;
 * Pump sends from the front of the queue and OnAck retires a message once its last frame is
 * acknowledged. The caller moves the bytes: it writes what Pending offers, reports it through
 * Written, and calls Check by the time NextDeadline gives. A failure is recorded once and stops
 * further sending and parsing.
 */
#include "core/DataSession.h"

#include <algorithm>
#include <cstring>

namespace vntd {

DataSession::DataSession(SessionContext context, const CommandDispatcher& dispatcher, SessionLimits limits,
                         std::ostream& log, Clock::time_point now)
    : m_context(std::move(context)), m_dispatcher(dispatcher), m_limits(std::move(limits)), m_log(log),
      m_lastHeard(now) {}

// Summed afresh from the table on each call, so there is no running total to keep in step when a
// request is reset.
std::size_t DataSession::HeldBytes() const {
    std::size_t held = 0;
    for (const IncomingRequest& request : m_table)
        held += request.BufferedBytes();
    return held;
}

// The first reason wins. It must not be empty, because Failed() tests the text itself.
void DataSession::Fail(std::string reason) {
    if (m_failure.empty())
        m_failure = std::move(reason);
}

void DataSession::Receive(std::string_view bytes, Clock::time_point now) {
    m_lastHeard = now;
    // Counted for the whole batch before parsing, so a frame queued halfway through cannot take a
    // later byte of the same batch as its acknowledgement. With 200 bytes received by then, only a
    // 0x40 at offset 200 or beyond counts.
    m_received += bytes.size();
    while (!bytes.empty() && !Failed()) {
        if (m_frameFill == 0) {
            // Between frames 0x40 is an acknowledgement only while one is
            // owed: a frame may begin with that byte too (handle 0, packet 4).
            // Bytes that arrived before our frame was queued cannot answer it.
            if (static_cast<std::uint8_t>(bytes.front()) == Ack && m_awaitingAck &&
                m_position >= m_acknowledgementFrom) {
                bytes.remove_prefix(1);
                ++m_position;
                OnAck();
                continue;
            }
            // Set at a frame's first byte only, so a client that trickles bytes does not extend
            // the partial-frame time-out.
            m_frameStarted = now;
        }
        const std::size_t take = std::min(bytes.size(), m_frame.size() - m_frameFill);
        std::memcpy(m_frame.data() + m_frameFill, bytes.data(), take);
        m_frameFill += take;
        m_position += take;
        bytes.remove_prefix(take);
        if (m_frameFill == m_frame.size()) {
            m_frameFill = 0;
            // Queued before the frame is handled, so the acknowledgement precedes any frame that
            // handling it sends.
            m_output.push_back(static_cast<char>(Ack));
            vnt::OFrame frame;
            frame.GetWireImage() = m_frame;
            OnFrame(frame, now);
        }
    }
    Pump(now);
}

// Succeeds only for a message with no frame sent yet; that also frees the handle. Once started, a
// message must stay queued, since OnAck pops the front.
bool DataSession::CancelUnsentAnswer(unsigned handle) {
    const auto queued = std::find_if(m_queue.begin(), m_queue.end(), [&](const OutgoingMessage& message) {
        return message.handle == handle;
    });
    if (queued == m_queue.end() || queued->started)
        return false;
    m_queue.erase(queued);
    m_answering[handle] = false;
    return true;
}

void DataSession::StopAnswer(unsigned handle) {
    for (OutgoingMessage& message : m_queue) {
        if (message.handle != handle || handle == ServerHandle)
            continue;
        // Every packet still ends, short, so the client's request completes.
        for (std::size_t i = message.current; i < message.packets.size(); ++i)
            message.packets[i].Stop();
        m_log << "session " << m_context.sessionId << ": answer on handle " << handle << " stopped\n";
        return;
    }
}

void DataSession::OnFrame(const vnt::OFrame& frame, Clock::time_point now) {
    const unsigned handle = frame.Handle();
    if (m_answering[handle]) {
        // The client has given up on the request it made under this handle
        // and reuses it: an answer not yet on the wire would be taken as the
        // answer to the new request, so it is withdrawn.
        if (!CancelUnsentAnswer(handle)) {
            m_log << "session " << m_context.sessionId << ": frame for handle " << handle
                  << " dropped while its answer is being sent\n";
            return;
        }
        m_log << "session " << m_context.sessionId << ": handle " << handle << " reused, answer withdrawn\n";
    }
    IncomingRequest& request = m_table[handle];
    const auto outcome = request.AddFrame(frame, m_limits.receive);
    if (outcome == IncomingRequest::Outcome::Ignored) {
        m_log << "session " << m_context.sessionId << ": malformed frame on handle " << handle
              << " dropped\n";
        if (++m_malformedFrames >= m_limits.maxMalformedFrames)
            Fail("too many malformed frames");
        return;
    }
    // Only malformed frames in a row count: with a limit of 64, 63 bad ones followed by a good one
    // start again from zero.
    m_malformedFrames = 0;
    if (outcome != IncomingRequest::Outcome::Complete) {
        if (HeldBytes() > m_limits.maxHeldBytes)
            Fail("unfinished requests hold more than " + std::to_string(m_limits.maxHeldBytes) + " bytes");
        return;
    }

    auto dispatched = m_dispatcher.Dispatch(request, m_context, m_log);
    OutgoingMessage answer;
    answer.handle = handle;
    answer.priority = request.Priority();
    answer.packets = std::move(dispatched.packets);
    request.Reset();
    // Handle 0 is never marked busy, so several messages may wait under it and its incoming frames
    // are not held back by them.
    if (handle != ServerHandle)
        m_answering[handle] = true;
    m_queue.push_back(std::move(answer));
    // Runs before the exchanges, whose Pump could otherwise send another full frame of an answer
    // that is to be stopped.
    for (unsigned stopped : dispatched.stopAnswers)
        StopAnswer(stopped);
    for (auto& exchange : dispatched.serverExchanges)
        StartExchange(std::move(exchange), now);
}

void DataSession::StartExchange(std::vector<OutgoingPacket> packets, Clock::time_point now) {
    if (packets.empty())
        return;
    if (packets.size() > IncomingRequest::MaxPackets)
        packets.erase(packets.begin() + IncomingRequest::MaxPackets, packets.end());
    OutgoingMessage message;
    message.handle = ServerHandle;
    message.priority = ServerPriority;
    message.packets = std::move(packets);
    m_queue.push_back(std::move(message));
    Pump(now);
}

void DataSession::OnAck() {
    m_awaitingAck = false;
    // More frames of the same message are still to come, so it stays at the front and its handle
    // stays busy.
    if (!m_messageSent)
        return;
    m_messageSent = false;
    const unsigned handle = m_queue.front().handle;
    m_queue.pop_front();
    if (handle != ServerHandle)
        m_answering[handle] = false;
}

void DataSession::Pump(Clock::time_point now) {
    while (!Failed() && !m_awaitingAck && !m_queue.empty()) {
        OutgoingMessage& message = m_queue.front();
        // Only a message without packets gets here: nothing goes on the wire, so its handle is
        // released without waiting for an acknowledgement.
        if (message.current >= message.packets.size()) {
            m_messageSent = true;
            OnAck();
            continue;
        }
        // The packet count and priority travel with the message's first frame; later frames carry
        // 0 for both.
        const bool first = !message.started;
        const unsigned count = first ? static_cast<unsigned>(message.packets.size()) : 0;
        const unsigned priority = first ? message.priority : 0;
        OutgoingPacket& packet = message.packets[message.current];
        auto frame =
            packet.NextFrame(message.handle, static_cast<unsigned>(message.current), count, priority);
        if (!frame) {
            Fail("content of an answer could not be read");
            return;
        }
        message.started = true;
        if (packet.Type() == vnt::OFrame::File && m_limits.dropAfterFileFrames != 0 &&
            ++m_fileFramesSent > m_limits.dropAfterFileFrames) {
            Fail("test option: the connection drops during a download");
            return;
        }
        // With two packets, finishing the first moves current to 1 and finishing the second makes
        // it 2, which marks the message as sent.
        if (packet.Finished() && ++message.current == message.packets.size())
            m_messageSent = true;
        const auto& wire = frame->GetWireImage();
        m_output.append(reinterpret_cast<const char*>(wire.data()), wire.size());
        m_awaitingAck = true;
        m_acknowledgementFrom = m_received;
        // Provisional: Written restarts this countdown when the output drains, but it already
        // limits a client that reads nothing.
        m_ackDeadline = now + m_limits.ackTimeout;
        m_frameUnwritten = true;
    }
}

void DataSession::Written(std::size_t count, Clock::time_point now) {
    m_output.erase(0, std::min(count, m_output.size()));
    // The acknowledgement countdown runs from when the frame left, not from
    // when it was queued behind a slow reader.
    if (m_frameUnwritten && m_output.empty()) {
        // Cleared so that writing out later acknowledgements does not push the deadline back
        // again.
        m_frameUnwritten = false;
        m_ackDeadline = now + m_limits.ackTimeout;
    }
}

bool DataSession::Check(Clock::time_point now) {
    if (m_awaitingAck && now >= m_ackDeadline)
        Fail("no acknowledgement within the time-out");
    if (m_frameFill > 0 && now >= m_frameStarted + m_limits.partialFrameTimeout)
        Fail("incomplete frame within the time-out");
    if (m_output.size() > m_limits.maxOutputBacklog)
        Fail("the client does not read what it is sent");
    if (IdleSince() && now >= *IdleSince() + m_limits.idleTimeout)
        Fail("idle for longer than the time-out");
    return !Failed();
}

// A request still missing frames does not hold off the idle countdown; a partial frame does,
// having a time-out of its own.
std::optional<DataSession::Clock::time_point> DataSession::IdleSince() const {
    if (!Idle() || m_frameFill > 0)
        return std::nullopt;
    return m_lastHeard;
}

// The earliest pending time-out, for example 20 s when the acknowledgement is due in 30 s and the
// partial frame in 20 s. The backlog limit depends on size, not time, so it has no deadline here.
std::optional<DataSession::Clock::time_point> DataSession::NextDeadline() const {
    std::optional<Clock::time_point> deadline;
    if (m_awaitingAck)
        deadline = m_ackDeadline;
    if (m_frameFill > 0) {
        const auto partial = m_frameStarted + m_limits.partialFrameTimeout;
        deadline = deadline ? std::min(*deadline, partial) : partial;
    }
    if (const auto idle = IdleSince()) {
        const auto end = *idle + m_limits.idleTimeout;
        deadline = deadline ? std::min(*deadline, end) : end;
    }
    return deadline;
}

} // namespace vntd
