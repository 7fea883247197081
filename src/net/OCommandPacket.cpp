#include "OCommandPacket.h"

#include <cstring>
#include <limits>

namespace vnt {

OCommandPacket::OCommandPacket(PacketEnvironment& environment) : OPacket(environment, OFrame::Command) {}

bool OCommandPacket::SetText(std::string_view text) {
    if (text.size() > std::numeric_limits<std::uint32_t>::max())
        return false;
    m_sent.assign(text);
    SetLength(static_cast<std::uint32_t>(text.size()));
    return true;
}

void OCommandPacket::ReadContent(std::uint8_t* destination, std::size_t count) {
    std::memcpy(destination, m_sent.data() + GetDone(), count);
}

bool OCommandPacket::FirstFrame(const OFrame& frame) {
    return Take(frame, OFrame::TypeFieldsOffset, OFrame::FirstFrameCapacity(OFrame::Command));
}

bool OCommandPacket::AddFrame(const OFrame& frame) {
    return Take(frame, OFrame::ContinuationContentOffset, OFrame::ContinuationCapacity);
}

bool OCommandPacket::Take(const OFrame& frame, std::size_t offset, std::size_t capacity) {
    const std::size_t count = TakeReceived(capacity);
    if (m_received.Append(frame.GetWireImage().data() + offset, count))
        return true;
    ShowOutOfMemory(Environment());
    return false;
}

} // namespace vnt
