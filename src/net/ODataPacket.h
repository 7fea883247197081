#pragma once

#include <cstdint>
#include <string>

#include "net/OBufferedPacket.h"

namespace vnt {

// Packet type 2: a block of bytes with a one-byte tag chosen by the sender.
// The sender's bytes are copied; received content is bounded like a command
// text's and followed by a NUL so it can be read as text.
class ODataPacket : public OBufferedPacket {
public:
    explicit ODataPacket(PacketEnvironment& environment);

    bool SetData(const void* bytes, std::size_t count, std::uint8_t tag);
    void SetTag(std::uint8_t tag) { m_tag = tag; }
    std::uint8_t GetTag() const { return m_tag; }
    const std::string& GetData() const { return Content(); }

protected:
    void PrepareHeader(OFrame& frame) override { frame.SetTag(m_tag); }

private:
    std::uint8_t m_tag = 0;
};

} // namespace vnt
