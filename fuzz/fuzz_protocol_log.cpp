// A stream of received (and, by the first byte of each, sent) frames cut from
// the input, logged with a small bound: the packet tracking, the masking and
// every text of the log window must cope with any sequence of headers.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "net/ProtocolLog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vnt::ProtocolLog log(8);
    log.SetListener([](const vnt::ProtocolLogEntry& entry) {
        if (vnt::FormatProtocolLogEntry(entry).empty() ||
            vnt::PrintableText(entry.firstBytes).size() != vnt::ProtocolLog::FirstByteCount)
            __builtin_trap();
    });
    while (size > 0) {
        const auto direction = (data[0] & 1) ? vnt::FrameDirection::Sent : vnt::FrameDirection::Received;
        ++data;
        --size;
        vnt::OFrame frame;
        const std::size_t count = std::min(size, vnt::OFrame::Size);
        std::memcpy(frame.GetWireImage().data(), data, count);
        data += count;
        size -= count;
        log.OnFrame(direction, frame);
    }
    if (log.Entries().size() > log.Capacity())
        __builtin_trap();
    return 0;
}
