#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <string_view>

namespace vnt {

// One 512-byte frame of the data connection. The first frame of a packet
// carries the packet header (type, packet count, content length, priority and
// the type's own fields); the free content area is always the last
// GetCapacity() bytes of the wire image.
class OFrame {
public:
    static constexpr std::size_t Size = 512;
    static constexpr std::uint32_t LastFrameNumber = 0xFFFFFF;
    static constexpr std::size_t ContinuationCapacity = 508;
    static constexpr std::size_t ContinuationContentOffset = 4;

    // Byte offsets of the packet header fields.
    static constexpr std::size_t TypeOffset = 4;
    static constexpr std::size_t LengthOffset = 5;
    static constexpr std::size_t PriorityOffset = 9;
    static constexpr std::size_t TypeFieldsOffset = 10;

    enum PacketType : std::uint8_t { Command = 1, Data = 2, File = 3, Item = 4 };

    using WireImage = std::array<std::uint8_t, Size>;

    // An empty frame to be filled by a read: capacity 512.
    OFrame();
    // A frame for sending. Frame number 0 makes a header frame.
    OFrame(unsigned handle, unsigned packetNumber, std::uint32_t frameNumber, unsigned packetType,
           unsigned packetCount, unsigned priority);

    void SetPacketType(unsigned type);
    void SetPacketCount(unsigned count);
    void SetPriority(unsigned priority);
    void SetLength(std::uint32_t length);
    void SetTag(std::uint8_t tag);
    void SetItemNumber(std::uint32_t number);
    // Header frame of type 3 only; at most 255 bytes. Lowers the capacity by the name's length.
    void SetFileName(std::string_view name);
    void MarkLast();
    bool IsLast() const { return FrameNumber() == LastFrameNumber; }

    std::uint32_t GetId() const;
    unsigned Handle() const { return GetId() & 0x0F; }
    unsigned PacketNumber() const { return (GetId() >> 4) & 0x0F; }
    std::uint32_t FrameNumber() const { return GetId() >> 8; }

    // Header fields as read from a received first frame.
    unsigned HeaderType() const { return m_wire[TypeOffset] & 0x0F; }
    unsigned HeaderPacketCount() const { return m_wire[TypeOffset] >> 4; }
    std::uint32_t HeaderLength() const { return ReadU32(LengthOffset); }
    unsigned HeaderPriority() const { return m_wire[PriorityOffset]; }

    bool IsHeader() const { return m_isHeader; }
    unsigned GetPacketType() const { return m_packetType; }
    const WireImage& GetWireImage() const { return m_wire; }
    WireImage& GetWireImage() { return m_wire; }
    std::size_t GetCapacity() const { return m_capacity; }
    // The free content area: the last GetCapacity() bytes of the wire image.
    std::uint8_t* FreeArea() { return m_wire.data() + Size - m_capacity; }

    std::uint32_t ReadU32(std::size_t offset) const;
    void WriteU32(std::size_t offset, std::uint32_t value);

    // Content bytes a first frame of that type holds (before a file name).
    static std::size_t FirstFrameCapacity(unsigned packetType);

    void Dump(std::ostream& out) const;

private:
    void SetId(std::uint32_t id) { WriteU32(0, id); }

    bool m_isHeader = false;
    unsigned m_packetType = 0;
    WireImage m_wire{};
    std::size_t m_capacity = Size;
};

} // namespace vnt
