/*
 * Moves whole in-memory content into and out of frames: SetSent fixes length and bytes together,
 * and both receiving calls funnel into Take, which differs only by content offset and capacity.
 */
#include "net/OBufferedPacket.h"

#include <cstring>
#include <utility>

namespace vnt {

void OBufferedPacket::SetSent(std::string content) {
    SetLength(static_cast<std::uint32_t>(content.size()));
    m_sent = std::move(content);
}

void OBufferedPacket::ReadContent(std::uint8_t* destination, std::size_t count) {
    // GetDone() is still the position before this frame, because NextFrame advances it only after
    // the copy.
    std::memcpy(destination, m_sent.data() + GetDone(), count);
}

bool OBufferedPacket::FirstFrame(const OFrame& frame) {
    return Take(frame, m_firstContentOffset, OFrame::FirstFrameCapacity(GetType()));
}

bool OBufferedPacket::AddFrame(const OFrame& frame) {
    return Take(frame, OFrame::ContinuationContentOffset, OFrame::ContinuationCapacity);
}

bool OBufferedPacket::Take(const OFrame& frame, std::size_t offset, std::size_t capacity) {
    const std::size_t count = TakeReceived(capacity);
    if (m_received.Append(frame.GetWireImage().data() + offset, count))
        return true;
    ShowOutOfMemory(Environment());
    return false;
}

} // namespace vnt
