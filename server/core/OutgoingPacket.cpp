/*
 * Builds the kinds of packet the server sends and cuts their content into frames, one per
 * NextFrame call. Progress lives in the packet, so calls must continue on the same object until
 * Finished.
 */
#include "core/OutgoingPacket.h"

#include <algorithm>

namespace vntd {

OutgoingPacket OutgoingPacket::Command(std::string text) {
    return OutgoingPacket(vnt::OFrame::Command, std::make_unique<BufferSource>(std::move(text)));
}

OutgoingPacket OutgoingPacket::Data(std::string bytes, std::uint8_t tag) {
    OutgoingPacket packet(vnt::OFrame::Data, std::make_unique<BufferSource>(std::move(bytes)));
    packet.m_tag = tag;
    return packet;
}

OutgoingPacket OutgoingPacket::File(std::string name, std::unique_ptr<ContentSource> content) {
    OutgoingPacket packet(vnt::OFrame::File, std::move(content));
    // A name of 300 bytes keeps its first 255, which can cut off the extension.
    name.resize(std::min<std::size_t>(name.size(), 255));
    packet.m_fileName = std::move(name);
    return packet;
}

OutgoingPacket OutgoingPacket::Item(std::uint32_t number, std::unique_ptr<ContentSource> content) {
    OutgoingPacket packet(vnt::OFrame::Item, std::move(content));
    packet.m_itemNumber = number;
    return packet;
}

std::optional<vnt::OFrame> OutgoingPacket::NextFrame(unsigned handle, unsigned packetNumber,
                                                     unsigned packetCount, unsigned priority) {
    if (Finished())
        return std::nullopt;
    vnt::OFrame frame(handle, packetNumber, m_nextFrameNumber, m_type, packetCount, priority);
    if (!m_headerSent) {
        frame.SetLength(Length());
        frame.SetTag(m_tag);
        frame.SetItemNumber(m_itemNumber);
        frame.SetFileName(m_fileName);
        m_headerSent = true;
    }
    if (m_stopped) {
        frame.MarkLast();
        ++m_nextFrameNumber;
        // Counts the unsent rest as done, so that Finished becomes true.
        m_done = Length();
        return frame;
    }
    // With a capacity of 100, content of 250 goes as 100, 100 and 50. A rest that exactly fills
    // the frame is also marked last, so no empty frame follows.
    std::size_t count = Length() - m_done;
    if (count > frame.GetCapacity())
        count = frame.GetCapacity();
    else
        frame.MarkLast();
    // On a failed read m_done stays put and Finished remains false, which tells the failure from
    // the normal end.
    if (count > 0 && !m_content->Read(frame.FreeArea(), count))
        return std::nullopt;
    ++m_nextFrameNumber;
    m_done += static_cast<std::uint32_t>(count);
    return frame;
}

} // namespace vntd
