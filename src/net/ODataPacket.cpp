#include "ODataPacket.h"

#include <cstring>
#include <limits>

namespace vnt {

ODataPacket::ODataPacket(PacketEnvironment& environment) : OPacket(environment, OFrame::Data) {}

bool ODataPacket::SetData(const void* bytes, std::size_t count, std::uint8_t tag) {
    if (count > std::numeric_limits<std::uint32_t>::max() || (bytes == nullptr && count != 0))
        return false;
    m_sent.assign(count != 0 ? static_cast<const char*>(bytes) : "", count);
    SetLength(static_cast<std::uint32_t>(count));
    m_tag = tag;
    return true;
}

void ODataPacket::ReadContent(std::uint8_t* destination, std::size_t count) {
    std::memcpy(destination, m_sent.data() + GetDone(), count);
}

bool ODataPacket::FirstFrame(const OFrame& frame) {
    return Take(frame, OFrame::TypeFieldsOffset + 1, OFrame::FirstFrameCapacity(OFrame::Data));
}

bool ODataPacket::AddFrame(const OFrame& frame) {
    return Take(frame, OFrame::ContinuationContentOffset, OFrame::ContinuationCapacity);
}

bool ODataPacket::Take(const OFrame& frame, std::size_t offset, std::size_t capacity) {
    const std::size_t count = TakeReceived(capacity);
    if (m_received.Append(frame.GetWireImage().data() + offset, count))
        return true;
    ShowOutOfMemory(Environment());
    return false;
}

} // namespace vnt
