#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "wire/OFrame.h"

namespace vnt {

// Cuts the byte stream of the data connection into its units: the one-byte
// acknowledgement 0x40 and 512-byte frames. A unit boundary is known by
// counting, never by how many bytes one read happened to return: at a
// boundary, 0x40 is an acknowledgement exactly when one is owed there;
// anything else starts a frame. Bytes are taken as they come, so a frame cut
// anywhere by the network is put back together.
class DataStreamDecoder {
public:
    static constexpr std::uint8_t Acknowledgement = 0x40;
    static constexpr std::size_t Capacity = 8 * OFrame::Size;

    struct Unit {
        enum class Kind { Acknowledgement, Frame };
        Kind kind = Kind::Frame;
        // A frame's 512 bytes; valid until the decoder is next changed.
        std::span<const std::uint8_t> frame;
    };

    // Where the next read may write: never empty while fewer than Capacity
    // bytes wait to be decoded.
    std::span<std::uint8_t> FreeSpace();
    // The number of bytes just written into FreeSpace().
    void Commit(std::size_t count);
    // Copies bytes in as a read would; returns how many fitted.
    std::size_t Feed(std::span<const std::uint8_t> bytes);

    // The next complete unit; acknowledgementOwed says whether one is owed at
    // the boundary Position(). None while a frame is incomplete.
    std::optional<Unit> Next(bool acknowledgementOwed);

    // Stream offset of the next unit boundary, and of the end of what was read.
    std::uint64_t Position() const { return m_consumed; }
    std::uint64_t Received() const { return m_consumed + (m_end - m_start); }
    std::size_t Buffered() const { return m_end - m_start; }
    // A new connection: nothing buffered, offsets from 0.
    void Clear();

private:
    std::array<std::uint8_t, Capacity> m_buffer{};
    std::size_t m_start = 0;
    std::size_t m_end = 0;
    std::uint64_t m_consumed = 0;
};

} // namespace vnt
