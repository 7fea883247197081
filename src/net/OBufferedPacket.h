#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "net/OPacket.h"
#include "net/ReceiveBuffer.h"

namespace vnt {

// A packet whose whole content lives in memory: the sender's copy going out,
// or a bounded ReceiveBuffer coming in. Command and data packets differ only
// in where content starts in the first frame and in what they call it.
class OBufferedPacket : public OPacket {
public:
    bool ContentDropped() const { return m_received.Dropped(); }

    bool FirstFrame(const OFrame& frame) override;
    bool AddFrame(const OFrame& frame) override;

protected:
    // firstContentOffset is where content begins in the first frame's image.
    OBufferedPacket(PacketEnvironment& environment, unsigned type, std::size_t firstContentOffset)
        : OPacket(environment, type), m_firstContentOffset(firstContentOffset),
          m_received(MaxBufferedContent, &environment.heldContent) {}

    // The content to send when one was set, else what was received.
    const std::string& Content() const { return m_sent.empty() ? m_received.Content() : m_sent; }
    void SetSent(std::string content);
    void ReadContent(std::uint8_t* destination, std::size_t count) override;

private:
    bool Take(const OFrame& frame, std::size_t offset, std::size_t capacity);

    std::size_t m_firstContentOffset;
    std::string m_sent;
    ReceiveBuffer m_received;
};

} // namespace vnt
