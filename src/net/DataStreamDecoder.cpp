/*
 * Buffers stream bytes between two indexes and hands them out as units. A reader writes into
 * FreeSpace and reports the count with Commit, or uses Feed, which does both; Next then advances
 * the start index and the stream offset.
 */
#include "net/DataStreamDecoder.h"

#include <algorithm>
#include <cstring>

namespace vnt {

std::span<std::uint8_t> DataStreamDecoder::FreeSpace() {
    if (m_start == m_end) {
        m_start = m_end = 0;
    } else if (m_start > 0 && m_buffer.size() - m_end < OFrame::Size) {
        // Only the start of a unit is left near the end: move it to the front.
        std::memmove(m_buffer.data(), m_buffer.data() + m_start, m_end - m_start);
        m_end -= m_start;
        m_start = 0;
    }
    return {m_buffer.data() + m_end, m_buffer.size() - m_end};
}

void DataStreamDecoder::Commit(std::size_t count) {
    m_end += std::min(count, m_buffer.size() - m_end);
}

std::size_t DataStreamDecoder::Feed(std::span<const std::uint8_t> bytes) {
    std::size_t taken = 0;
    while (taken < bytes.size()) {
        const std::span<std::uint8_t> space = FreeSpace();
        // Nothing is decoded here, so a full buffer ends the copy and the caller must call Next
        // before feeding the rest.
        if (space.empty()) {
            break;
        }
        const std::size_t count = std::min(space.size(), bytes.size() - taken);
        std::memcpy(space.data(), bytes.data() + taken, count);
        Commit(count);
        taken += count;
    }
    return taken;
}

std::optional<DataStreamDecoder::Unit> DataStreamDecoder::Next(bool acknowledgementOwed) {
    const std::size_t buffered = m_end - m_start;
    if (buffered == 0) {
        return std::nullopt;
    }
    // Tested before the length check, so a lone acknowledgement is not held back waiting for 512
    // bytes.
    if (acknowledgementOwed && m_buffer[m_start] == Acknowledgement) {
        ++m_start;
        ++m_consumed;
        return Unit{Unit::Kind::Acknowledgement, {}};
    }
    if (buffered < OFrame::Size) {
        return std::nullopt;
    }
    const Unit unit{Unit::Kind::Frame, {m_buffer.data() + m_start, OFrame::Size}};
    m_start += OFrame::Size;
    m_consumed += OFrame::Size;
    return unit;
}

void DataStreamDecoder::Clear() {
    m_start = m_end = 0;
    m_consumed = 0;
}

} // namespace vnt
