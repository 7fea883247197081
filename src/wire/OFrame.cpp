/*
 * Builds and reads a 512-byte frame directly in its wire image, with numbers stored little-endian.
 * The first four bytes pack handle, packet number and frame number, and a header frame adds its
 * packet fields behind them. The constructor settles the frame's kind and capacity, on which the
 * later setters and the free area depend.
 */
#include "wire/OFrame.h"

#include <algorithm>
#include <cstring>

namespace vnt {

OFrame::OFrame() = default;

OFrame::OFrame(unsigned handle, unsigned packetNumber, std::uint32_t frameNumber, unsigned packetType,
               unsigned packetCount, unsigned priority) {
    // Handle 3, packet 2 and frame 5 give 0x523. Larger values lose their upper bits instead of
    // spilling into a neighbour.
    SetId(((frameNumber & 0xFFFFFF) << 8) | ((packetNumber & 0x0F) << 4) | (handle & 0x0F));
    if (frameNumber != 0) {
        // A continuation frame carries only the four id bytes, leaving 512 - 4 = 508; the type,
        // count and priority arguments are ignored.
        m_capacity = ContinuationCapacity;
        return;
    }
    m_isHeader = true;
    SetPacketType(packetType);
    m_capacity = FirstFrameCapacity(packetType);
    // With a count of 0, both count and priority stay zero in the header.
    if (packetCount != 0) {
        SetPacketCount(packetCount);
        SetPriority(priority);
    }
}

// The common header ends at byte 10, leaving 502. A tag or a name's length byte takes one more, an
// item number four.
std::size_t OFrame::FirstFrameCapacity(unsigned packetType) {
    switch (packetType) {
    case Command:
        return 502;
    case Data:
    case File:
        return 501;
    case Item:
        return 498;
    default:
        return 502;
    }
}

void OFrame::SetPacketType(unsigned type) {
    m_packetType = type & 0x0F;
    m_wire[TypeOffset] = static_cast<std::uint8_t>((m_wire[TypeOffset] & 0xF0) | m_packetType);
}

void OFrame::SetPacketCount(unsigned count) {
    // The count shares its byte with the type, so the low half is kept and only 0 to 15 fit.
    m_wire[TypeOffset] = static_cast<std::uint8_t>((m_wire[TypeOffset] & 0x0F) | ((count & 0x0F) << 4));
}

void OFrame::SetPriority(unsigned priority) {
    m_wire[PriorityOffset] = static_cast<std::uint8_t>(priority);
}

void OFrame::SetLength(std::uint32_t length) {
    if (m_isHeader)
        WriteU32(LengthOffset, length);
}

void OFrame::SetTag(std::uint8_t tag) {
    if (m_isHeader && m_packetType == Data)
        m_wire[TypeFieldsOffset] = tag;
}

void OFrame::SetItemNumber(std::uint32_t number) {
    if (m_isHeader && m_packetType == Item)
        WriteU32(TypeFieldsOffset, number);
}

void OFrame::SetFileName(std::string_view name) {
    if (!m_isHeader || m_packetType != File)
        return;
    const std::size_t length = std::min<std::size_t>({name.size(), 255, m_capacity});
    m_wire[TypeFieldsOffset] = static_cast<std::uint8_t>(length);
    std::memcpy(m_wire.data() + TypeFieldsOffset + 1, name.data(), length);
    // The free area now starts right behind the name: five characters leave 496 bytes, starting at
    // byte 16. Each call subtracts again, so set the name once, before writing content.
    m_capacity -= length;
}

void OFrame::MarkLast() {
    // Sets all 24 frame number bits and keeps the low byte: 0x523 becomes 0xFFFFFF23. The frame's
    // own number is lost.
    SetId(GetId() | (LastFrameNumber << 8));
}

std::uint32_t OFrame::GetId() const {
    return ReadU32(0);
}

std::uint32_t OFrame::ReadU32(std::size_t offset) const {
    // Each byte is widened before shifting, so a top byte of 0x80 or more does not reach a sign
    // bit.
    return static_cast<std::uint32_t>(m_wire[offset]) | static_cast<std::uint32_t>(m_wire[offset + 1]) << 8 |
           static_cast<std::uint32_t>(m_wire[offset + 2]) << 16 |
           static_cast<std::uint32_t>(m_wire[offset + 3]) << 24;
}

void OFrame::WriteU32(std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        m_wire[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void OFrame::Dump(std::ostream& out) const {
    // Handle and packet number are printed only for frame number 0, so a header frame marked as
    // last shows just its frame number.
    if (FrameNumber() == 0)
        out << "REQ: = " << Handle() << " PKT: = " << PacketNumber() << ' ';
    out << "FRM: = " << FrameNumber() << '\n';
}

} // namespace vnt
