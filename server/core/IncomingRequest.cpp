/*
 * Rebuilds a request from frames that arrive one at a time. AddFrame either continues the current
 * packet or has StartPacket open the next one, and both paths hand the content bytes to Take. Take
 * sends file bytes to disk, keeps command and data bytes in memory, and only counts item bytes.
 * The request is complete once as many packets have ended as the first one announced.
 */
#include "core/IncomingRequest.h"

#include <algorithm>

namespace vntd {

void IncomingRequest::Reset() {
    *this = IncomingRequest{};
}

// For example, "C:\docs\a.txt" becomes "a.txt", while "docs/" and "docs/.." both become
// "senza_nome". Control characters turn into underscores.
std::string IncomingRequest::SafeFileName(std::string_view name) {
    const auto cut = name.find_last_of("/\\:");
    std::string safe(cut == std::string_view::npos ? name : name.substr(cut + 1));
    for (char& c : safe)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '_';
    if (safe.empty() || safe == "." || safe == "..")
        safe = "senza_nome";
    return safe;
}

bool IncomingRequest::StartPacket(const vnt::OFrame& frame, const ReceiveLimits& limits) {
    const auto& wire = frame.GetWireImage();
    const unsigned type = frame.HeaderType();
    // Refuses before any member changes, so an ignored frame leaves the request as it was.
    if (type < vnt::OFrame::Command || type > vnt::OFrame::Item || m_packets.size() >= MaxPackets)
        return false;
    // Packet count, priority and memory cap are taken from the first packet and hold for the whole
    // request.
    if (m_currentPacket < 0) {
        m_expectedPackets = frame.HeaderPacketCount();
        m_priority = frame.HeaderPriority();
        m_maxBuffered = limits.maxBufferedContent;
    }
    m_file.reset();
    ReceivedPacket packet;
    packet.type = type;
    packet.length = frame.HeaderLength();
    std::size_t offset = vnt::OFrame::TypeFieldsOffset;
    switch (type) {
    case vnt::OFrame::Data:
        packet.tag = wire[offset++];
        break;
    case vnt::OFrame::File: {
        const std::size_t nameLength = wire[offset++];
        packet.fileName.assign(reinterpret_cast<const char*>(wire.data() + offset), nameLength);
        offset += nameLength;
        std::error_code error;
        std::filesystem::create_directories(limits.uploadDirectory, error);
        packet.storedPath = limits.uploadDirectory / SafeFileName(packet.fileName);
        m_file = std::make_unique<std::ofstream>(packet.storedPath, std::ios::binary | std::ios::trunc);
        // A file that cannot be opened does not fail the request: its bytes are still counted and
        // then discarded. A directory error ends up here too, as the open then fails.
        if (!*m_file) {
            m_file.reset();
            packet.storedPath.clear();
        }
        break;
    }
    case vnt::OFrame::Item:
        packet.itemNumber = frame.ReadU32(offset);
        offset += 4;
        break;
    default:
        break;
    }
    const bool buffered = type == vnt::OFrame::Command || type == vnt::OFrame::Data;
    // Tests the declared length before any content arrives. With a cap of 16 MiB and 10 MiB held,
    // a 7 MiB data packet sets the flag, and later command and data content is dropped as well.
    if (buffered && m_buffered + packet.length > m_maxBuffered)
        m_oversized = true;
    // Must come before Take, which works on the last packet in the list.
    m_packets.push_back(std::move(packet));
    m_currentPacket = frame.PacketNumber();
    Take(wire.data() + offset, vnt::OFrame::Size - offset);
    return true;
}

void IncomingRequest::Take(const std::uint8_t* bytes, std::size_t available) {
    ReceivedPacket& packet = m_packets.back();
    // Caps the count at what the packet still lacks, so done never passes length and filler at the
    // end of a frame is left out.
    const std::size_t count = std::min<std::size_t>(packet.length - packet.done, available);
    packet.done += static_cast<std::uint32_t>(count);
    if (packet.type == vnt::OFrame::File || packet.type == vnt::OFrame::Item) {
        if (m_file &&
            !m_file->write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(count)))
            m_file.reset();
        return;
    }
    if (m_oversized)
        return;
    packet.content.append(reinterpret_cast<const char*>(bytes), count);
    m_buffered += count;
}

IncomingRequest::Outcome IncomingRequest::AddFrame(const vnt::OFrame& frame, const ReceiveLimits& limits) {
    // The same packet number continues a packet only while that packet is unfinished; otherwise
    // the frame opens a new one.
    const bool continuation = m_currentPacket >= 0 &&
                              static_cast<int>(frame.PacketNumber()) == m_currentPacket &&
                              !m_packets.back().finished;
    if (continuation) {
        Take(frame.GetWireImage().data() + vnt::OFrame::ContinuationContentOffset,
             vnt::OFrame::ContinuationCapacity);
    } else if (!StartPacket(frame, limits)) {
        return Outcome::Ignored;
    }
    if (!frame.IsLast())
        return Outcome::Accepted;
    m_packets.back().finished = true;
    m_file.reset();
    // A request that announced no packets at all is malformed; finishing it at
    // its first packet keeps the handle from being stuck for good.
    if (m_packets.size() < std::max(m_expectedPackets, 1u))
        return Outcome::Accepted;
    return Outcome::Complete;
}

// The pointer refers into the packet list, so it holds only until the next AddFrame or Reset.
const std::string* IncomingRequest::CommandText() const {
    for (const auto& packet : m_packets)
        if (packet.type == vnt::OFrame::Command)
            return &packet.content;
    return nullptr;
}

const std::string* IncomingRequest::DataByTag(std::uint8_t tag) const {
    for (const auto& packet : m_packets)
        if (packet.type == vnt::OFrame::Data && packet.tag == tag)
            return &packet.content;
    return nullptr;
}

} // namespace vntd
