/*
 * Turns packets into the frames a client would send, and converts frames to and from raw bytes.
 * CommandFrames wraps one text in a packet and hands it to RequestFrames; Bytes and FrameOf are
 * each other's inverse for one whole frame.
 */
#pragma once

#include "core/IncomingRequest.h"
#include "core/OutgoingPacket.h"

#include "wire/OFrame.h"

#include <string>
#include <vector>

// The client's half of the frame layer, for driving the server in tests.
namespace wire {

inline std::vector<vnt::OFrame> RequestFrames(unsigned handle, unsigned priority,
                                              std::vector<vntd::OutgoingPacket> packets) {
    std::vector<vnt::OFrame> frames;
    const unsigned count = static_cast<unsigned>(packets.size());
    for (unsigned number = 0; number < count; ++number) {
        // The packet count and the priority go into the first frame of the whole request; once
        // frames holds something, both are passed as 0. With two packets, the first frame gets 2
        // and the first frame of the second packet gets 0.
        while (auto frame = packets[number].NextFrame(handle, number, frames.empty() ? count : 0,
                                                      frames.empty() ? priority : 0))
            frames.push_back(*frame);
    }
    return frames;
}

inline std::vector<vnt::OFrame> CommandFrames(unsigned handle, std::string text, unsigned priority = 4) {
    std::vector<vntd::OutgoingPacket> packets;
    packets.push_back(vntd::OutgoingPacket::Command(std::move(text)));
    return RequestFrames(handle, priority, std::move(packets));
}

inline std::string Bytes(const vnt::OFrame& frame) {
    return std::string(reinterpret_cast<const char*>(frame.GetWireImage().data()), vnt::OFrame::Size);
}

inline vnt::OFrame FrameOf(std::string_view bytes) {
    vnt::OFrame frame;
    // Copies exactly one frame's worth, so bytes must hold at least OFrame::Size characters.
    std::copy_n(bytes.begin(), vnt::OFrame::Size, frame.GetWireImage().begin());
    return frame;
}

// The caller keeps offset plus count within the frame's wire image.
inline std::string Content(const vnt::OFrame& frame, std::size_t offset, std::size_t count) {
    return std::string(reinterpret_cast<const char*>(frame.GetWireImage().data()) + offset, count);
}

} // namespace wire
