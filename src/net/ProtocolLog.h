#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "net/FrameObserver.h"

namespace vnt {

// One data frame as the protocol log shows it.
struct ProtocolLogEntry {
    std::uint64_t sequence = 0; // counts every entry ever added, dropped ones too
    FrameDirection direction = FrameDirection::Sent;
    unsigned handle = 0;
    unsigned packet = 0;
    std::uint32_t frameNumber = 0; // OFrame::LastFrameNumber for a packet's last frame
    bool header = false;           // the packet's first frame, which carries its header
    unsigned packetType = 0;       // from the packet's header; 0 when that went unseen
    // The first bytes after the frame's id and packet header, with the
    // arguments of a password command masked.
    std::string firstBytes;
};

// The frames sent and received, newest last, at most capacity of them (the
// oldest go first). Follows each packet from its header frame, so later
// frames show the packet's type too. The bytes of a sent password change
// never enter it.
class ProtocolLog final : public FrameObserver {
public:
    static constexpr std::size_t DefaultCapacity = 2000;
    static constexpr std::size_t FirstByteCount = 16;

    explicit ProtocolLog(std::size_t capacity = DefaultCapacity);

    void OnFrame(FrameDirection direction, const OFrame& frame) override;
    void Clear();

    const std::deque<ProtocolLogEntry>& Entries() const { return m_entries; }
    // The sequence number the next entry will get.
    std::uint64_t NextSequence() const { return m_nextSequence; }
    std::size_t Capacity() const { return m_capacity; }

    // Called after each entry is added.
    void SetListener(std::function<void(const ProtocolLogEntry&)> listener) {
        m_listener = std::move(listener);
    }

private:
    struct PacketTrack {
        bool open = false;
        bool secret = false;
        unsigned type = 0;
    };
    PacketTrack& Track(FrameDirection direction, unsigned handle, unsigned packet);

    std::size_t m_capacity;
    std::deque<ProtocolLogEntry> m_entries;
    std::uint64_t m_nextSequence = 0;
    // Per direction, handle and packet number (four bits each on the wire).
    std::array<PacketTrack, 2 * 16 * 16> m_tracks{};
    std::function<void(const ProtocolLogEntry&)> m_listener;
};

// The fields of one entry as the log window's columns show them: "inviato" or "ricevuto";
const char* DirectionText(FrameDirection direction);
// "12", or "ultimo" for the last frame, with " (intestazione)" after a header frame;
std::string FrameText(const ProtocolLogEntry& entry);
// "1 comando", "2 dati", "3 file", "4 elemento", the number alone for others, "?" when unknown;
std::string PacketTypeText(unsigned type);
// the bytes as hexadecimal pairs, and as ASCII with '.' for what is not printable;
std::string HexText(const std::string& bytes);
std::string PrintableText(const std::string& bytes);
// both: the pairs, then the ASCII between bars.
std::string FirstBytesText(const std::string& bytes);
// One line with every field, as vnt-console --protocol-log prints it.
std::string FormatProtocolLogEntry(const ProtocolLogEntry& entry);

} // namespace vnt
