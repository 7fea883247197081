#pragma once

#include <string>
#include <string_view>

#include "OPacket.h"
#include "ReceiveBuffer.h"

namespace vnt {

// Packet type 1: a command text, sent without terminator (the header carries
// its length). A received text is readable as a terminated string and keeps
// its real length; a text past the buffering bound arrives empty and dropped.
class OCommandPacket : public OPacket {
public:
    explicit OCommandPacket(PacketEnvironment& environment);

    bool SetText(std::string_view text);
    const std::string& GetText() const { return m_sent.empty() ? m_received.Content() : m_sent; }
    bool ContentDropped() const { return m_received.Dropped(); }

    bool FirstFrame(const OFrame& frame) override;
    bool AddFrame(const OFrame& frame) override;

protected:
    void ReadContent(std::uint8_t* destination, std::size_t count) override;

private:
    bool Take(const OFrame& frame, std::size_t offset, std::size_t capacity);

    std::string m_sent;
    ReceiveBuffer m_received{MaxBufferedContent};
};

} // namespace vnt
