#include "net/ProtocolLog.h"

#include <algorithm>
#include <string_view>

namespace vnt {
namespace {

// Where the bytes worth showing start: after the id, and on a packet's first
// frame after the common header too (type, length, priority).
constexpr std::size_t ContinuationStart = 4;
constexpr std::size_t HeaderStart = OFrame::TypeFieldsOffset;

// Commands whose arguments are passwords: the password change sends the new
// one in clear inside a command packet.
constexpr std::string_view SecretCommand = "CHANGEPWD";

// Where the secret command's arguments start in a command packet's first
// frame (counted from start), or npos. Letter case is ignored, as the
// server's command language does.
std::size_t SecretArgumentsAt(const OFrame::WireImage& wire, std::size_t start) {
    std::string content(reinterpret_cast<const char*>(wire.data() + start), wire.size() - start);
    std::transform(content.begin(), content.end(), content.begin(),
                   [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; });
    const std::size_t at = content.find(SecretCommand);
    return at == std::string::npos ? at : at + SecretCommand.size();
}

bool IsHeaderFrame(const OFrame& frame, bool packetOpen) {
    // A one-frame packet's only frame is numbered as the last one.
    return frame.FrameNumber() == 0 || (frame.IsLast() && !packetOpen);
}

} // namespace

ProtocolLog::ProtocolLog(std::size_t capacity) : m_capacity(std::max<std::size_t>(capacity, 1)) {}

ProtocolLog::PacketTrack& ProtocolLog::Track(FrameDirection direction, unsigned handle, unsigned packet) {
    const std::size_t side = direction == FrameDirection::Sent ? 0 : 1;
    return m_tracks[side * 256 + (handle & 0x0F) * 16 + (packet & 0x0F)];
}

void ProtocolLog::OnFrame(FrameDirection direction, const OFrame& frame) {
    ProtocolLogEntry entry;
    entry.sequence = m_nextSequence++;
    entry.direction = direction;
    entry.handle = frame.Handle();
    entry.packet = frame.PacketNumber();
    entry.frameNumber = frame.FrameNumber();

    PacketTrack& track = Track(direction, entry.handle, entry.packet);
    entry.header = IsHeaderFrame(frame, track.open);
    const auto& wire = frame.GetWireImage();
    const std::size_t start = entry.header ? HeaderStart : ContinuationStart;
    entry.firstBytes.assign(reinterpret_cast<const char*>(wire.data() + start), FirstByteCount);
    // How many of the shown bytes may stay readable.
    std::size_t keep = FirstByteCount;
    if (entry.header) {
        track.type = frame.HeaderType();
        const std::size_t arguments = direction == FrameDirection::Sent && track.type == OFrame::Command
                                          ? SecretArgumentsAt(wire, start)
                                          : std::string::npos;
        track.secret = arguments != std::string::npos;
        keep = std::min(keep, arguments);
    } else if (!track.open) {
        // A frame of a packet whose header went unseen (the log started late).
        track = PacketTrack{};
    }
    track.open = !frame.IsLast();
    entry.packetType = track.type;
    if (track.secret) {
        // The command word stays readable; the password and all after it, in
        // this frame and the packet's later ones, never enter the log.
        if (!entry.header)
            keep = 0;
        std::fill(entry.firstBytes.begin() + static_cast<std::ptrdiff_t>(keep), entry.firstBytes.end(), '*');
    }
    if (!track.open)
        track.secret = false;

    if (m_entries.size() == m_capacity)
        m_entries.pop_front();
    m_entries.push_back(std::move(entry));
    if (m_listener)
        m_listener(m_entries.back());
}

void ProtocolLog::Clear() {
    m_entries.clear();
    m_tracks = {};
}

const char* DirectionText(FrameDirection direction) {
    return direction == FrameDirection::Sent ? "inviato" : "ricevuto";
}

std::string FrameText(const ProtocolLogEntry& entry) {
    std::string text = entry.frameNumber == OFrame::LastFrameNumber ? std::string("ultimo")
                                                                    : std::to_string(entry.frameNumber);
    if (entry.header)
        text += " (intestazione)";
    return text;
}

std::string PacketTypeText(unsigned type) {
    switch (type) {
    case 0:
        return "?";
    case OFrame::Command:
        return "1 comando";
    case OFrame::Data:
        return "2 dati";
    case OFrame::File:
        return "3 file";
    case OFrame::Item:
        return "4 elemento";
    default:
        return std::to_string(type);
    }
}

std::string HexText(const std::string& bytes) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string hex;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (!hex.empty())
            hex += ' ';
        hex += Digits[byte >> 4];
        hex += Digits[byte & 0x0F];
    }
    return hex;
}

std::string PrintableText(const std::string& bytes) {
    std::string printable;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        printable += (byte >= 0x20 && byte < 0x7F) ? c : '.';
    }
    return printable;
}

std::string FirstBytesText(const std::string& bytes) {
    return HexText(bytes) + " |" + PrintableText(bytes) + '|';
}

std::string FormatProtocolLogEntry(const ProtocolLogEntry& entry) {
    return std::string(DirectionText(entry.direction)) + " maniglia " + std::to_string(entry.handle) +
           " pacchetto " + std::to_string(entry.packet) + " frame " + FrameText(entry) + " tipo " +
           PacketTypeText(entry.packetType) + " byte " + FirstBytesText(entry.firstBytes);
}

} // namespace vnt
