#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>

#include "wire/OFrame.h"
#include "net/PacketEnvironment.h"

namespace vnt {

// One item of content inside a request, cut into frames when sent and rebuilt
// from frames when received. NextFrame produces the outgoing frames in order;
// FirstFrame, AddFrame and OnReceived consume the incoming ones. A received
// frame never carries more than the declared length into the packet.
class OPacket {
public:
    // Command and data packets keep at most this much received content; past
    // it their content is dropped, though the frames are still counted.
    static constexpr std::uint32_t MaxBufferedContent = 16u << 20;

    OPacket(PacketEnvironment& environment, unsigned type) : m_environment(environment), m_type(type) {}
    virtual ~OPacket() = default;
    OPacket(const OPacket&) = delete;
    OPacket& operator=(const OPacket&) = delete;

    // The next outgoing frame, or none when every content byte has been sent
    // (or no memory is left for a frame).
    std::unique_ptr<OFrame> NextFrame(unsigned handle, unsigned packetNumber, unsigned packetCount,
                                      unsigned priority);
    // done × 100 / length with integer division; 0 for an empty packet.
    double GetProgress() const;

    unsigned GetType() const { return m_type; }
    std::uint32_t GetLength() const { return m_length; }
    void SetLength(std::uint32_t length) { m_length = length; }
    std::uint32_t GetDone() const { return m_done; }

    // Receiving: the first frame of the packet (header and content), every
    // later frame, and the end of the packet.
    virtual bool FirstFrame(const OFrame& frame) = 0;
    virtual bool AddFrame(const OFrame& frame) = 0;
    virtual void OnReceived() {}

    virtual void Dump(std::ostream& out) const;

protected:
    virtual void PrepareHeader(OFrame&) {}
    // Copies the next count content bytes (from position GetDone()) to destination.
    virtual void ReadContent(std::uint8_t* destination, std::size_t count) = 0;

    // How many bytes a received frame holding at most capacity content bytes
    // adds: never past the declared length. Advances done by that much.
    std::size_t TakeReceived(std::size_t capacity);

    PacketEnvironment& Environment() const { return m_environment; }

private:
    PacketEnvironment& m_environment;
    unsigned m_type;
    std::uint32_t m_length = 0;
    std::uint32_t m_nextFrameNumber = 0;
    std::uint32_t m_done = 0;
};

} // namespace vnt
