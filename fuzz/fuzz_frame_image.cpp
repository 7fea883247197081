// Arbitrary 512-byte images read as received frames: every accessor and the
// diagnostic dump must cope with any header.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <sstream>

#include "wire/OFrame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vnt::OFrame frame;
    std::memcpy(frame.GetWireImage().data(), data, std::min(size, vnt::OFrame::Size));
    std::ostringstream out;
    frame.Dump(out);
    out << frame.Handle() << frame.PacketNumber() << frame.FrameNumber() << frame.IsLast()
        << frame.HeaderType() << frame.HeaderPacketCount() << frame.HeaderLength() << frame.HeaderPriority()
        << vnt::OFrame::FirstFrameCapacity(frame.HeaderType());
    return 0;
}
