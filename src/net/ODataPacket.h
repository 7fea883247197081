#pragma once

#include <cstdint>
#include <string>

#include "OPacket.h"
#include "ReceiveBuffer.h"

namespace vnt {

// Packet type 2: a block of bytes with a one-byte tag chosen by the sender.
// The sender's bytes are copied; received content is bounded like a command
// text's and followed by a NUL so it can be read as text.
class ODataPacket : public OPacket {
public:
    explicit ODataPacket(PacketEnvironment& environment);

    bool SetData(const void* bytes, std::size_t count, std::uint8_t tag);
    void SetTag(std::uint8_t tag) { m_tag = tag; }
    std::uint8_t GetTag() const { return m_tag; }
    const std::string& GetData() const { return m_sent.empty() ? m_received.Content() : m_sent; }
    bool ContentDropped() const { return m_received.Dropped(); }

    bool FirstFrame(const OFrame& frame) override;
    bool AddFrame(const OFrame& frame) override;

protected:
    void PrepareHeader(OFrame& frame) override { frame.SetTag(m_tag); }
    void ReadContent(std::uint8_t* destination, std::size_t count) override;

private:
    bool Take(const OFrame& frame, std::size_t offset, std::size_t capacity);

    std::string m_sent;
    ReceiveBuffer m_received{MaxBufferedContent};
    std::uint8_t m_tag = 0;
};

} // namespace vnt
