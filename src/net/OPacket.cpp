/*
 * Cuts a packet's content into frames and keeps the byte count that both directions share.
 * NextFrame builds a frame, lets the derived class add header fields and content, then advances;
 * TakeReceived does the matching count for incoming frames. SetLength must come before either.
 */
#include "net/OPacket.h"

#include <algorithm>
#include <new>

#include "platform/Log.h"
#include "platform/Prompts.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

namespace vnt {

void ShowOutOfMemory(const PacketEnvironment& environment) {
    MessageBoxRequest box;
    box.owner = environment.net.mainFrame;
    box.title = LoadString(ids::TitleClientError);
    box.text = LoadString(ids::OutOfMemory);
    box.icon = PromptIcon::Stop;
    environment.net.prompts.ShowMessage(box);
}

std::unique_ptr<OFrame> OPacket::NextFrame(unsigned handle, unsigned packetNumber, unsigned packetCount,
                                           unsigned priority) {
    // An empty packet still travels as one header frame, marked last.
    const bool emptyPacketHeader = m_length == 0 && m_nextFrameNumber == 0;
    // With length 0 the first call passes and the second, at frame number 1, returns null.
    if (m_done >= m_length && !emptyPacketHeader)
        return nullptr;
    std::unique_ptr<OFrame> frame(
        new (std::nothrow) OFrame(handle, packetNumber, m_nextFrameNumber, m_type, packetCount, priority));
    if (!frame) {
        ShowOutOfMemory(m_environment);
        return nullptr;
    }
    // Header fields go in before capacity is asked for, since a file name uses up content room.
    if (m_done == 0) {
        frame->SetLength(m_length);
        PrepareHeader(*frame);
    }
    std::size_t count = m_length - m_done;
    // A remainder that exactly fills the frame is also marked last, so no empty frame follows.
    if (frame->GetCapacity() < count)
        count = frame->GetCapacity();
    else
        frame->MarkLast();
    // The content starts right after the header: at the beginning of the free area.
    ReadContent(frame->FreeArea(), count);
    ++m_nextFrameNumber;
    m_done += static_cast<std::uint32_t>(count);
    if (log::Enabled(log::Frames)) {
        log::Stream(log::Frames) << "send ";
        frame->Dump(log::Stream(log::Frames));
    }
    return frame;
}

double OPacket::GetProgress() const {
    if (m_length == 0)
        return 0;
    // Multiplied in 64 bits, as 50,000,000 bytes times 100 would overflow 32; 1 of 3 gives 33.
    return static_cast<double>(static_cast<std::uint64_t>(m_done) * 100 / m_length);
}

std::size_t OPacket::TakeReceived(std::size_t capacity) {
    // With length 1000, done 900 and capacity 500 this takes 100; a surplus frame then takes 0.
    const std::size_t count = std::min<std::size_t>(m_length - m_done, capacity);
    m_done += static_cast<std::uint32_t>(count);
    return count;
}

void OPacket::Dump(std::ostream& out) const {
    out << "Tipo pacchetto: " << m_type << "\nLunghezza: " << m_length << "\nFatti: " << m_done << '\n';
}

} // namespace vnt
