#pragma once

#include "core/ContentSource.h"

#include "wire/OFrame.h"

#include <memory>
#include <optional>
#include <string>

namespace vntd {

// One packet the server sends, cut into frames on demand: the first frame
// carries the packet header, the frame holding the last content byte has its
// frame number all ones. Empty content goes as a single header frame.
class OutgoingPacket {
public:
    static OutgoingPacket Command(std::string text);
    static OutgoingPacket Data(std::string bytes, std::uint8_t tag);
    static OutgoingPacket File(std::string name, std::unique_ptr<ContentSource> content);
    static OutgoingPacket Item(std::uint32_t number, std::unique_ptr<ContentSource> content);

    unsigned Type() const { return m_type; }
    std::uint32_t Length() const { return m_content->Length(); }
    bool Finished() const { return m_headerSent && m_done >= Length(); }
    // The rest of the content is not sent: the next frame is the packet's
    // last, with nothing in it, so the receiver sees a short packet end.
    void Stop() { m_stopped = true; }
    // packetCount and priority go into the request's first frame only; pass 0 otherwise.
    // None when finished or when the content could not be read.
    std::optional<vnt::OFrame> NextFrame(unsigned handle, unsigned packetNumber, unsigned packetCount,
                                         unsigned priority);

private:
    OutgoingPacket(unsigned type, std::unique_ptr<ContentSource> content)
        : m_type(type), m_content(std::move(content)) {}

    unsigned m_type;
    std::unique_ptr<ContentSource> m_content;
    std::string m_fileName;
    std::uint8_t m_tag = 0;
    std::uint32_t m_itemNumber = 0;
    std::uint32_t m_nextFrameNumber = 0;
    std::uint32_t m_done = 0;
    bool m_headerSent = false;
    bool m_stopped = false;
};

} // namespace vntd
