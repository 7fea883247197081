// The data connection's decoder fed what a server might write, cut into reads
// of sizes taken from the input: every byte ends up in exactly one unit or
// stays buffered, and a unit is one acknowledgement or one whole frame.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "net/DataStreamDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    // First byte: the read size step; its low bit whether an acknowledgement is owed at the start.
    const std::size_t step = 1 + data[0] * 5;
    bool owed = (data[0] & 1) != 0;
    vnt::DataStreamDecoder decoder;
    std::span<const std::uint8_t> input(data + 1, size - 1);
    std::uint64_t fed = 0;
    std::uint64_t frames = 0;
    while (!input.empty()) {
        const std::size_t taken = decoder.Feed(input.first(std::min(step, input.size())));
        fed += taken;
        input = input.subspan(taken);
        while (const auto unit = decoder.Next(owed)) {
            if (unit->kind == vnt::DataStreamDecoder::Unit::Kind::Acknowledgement) {
                owed = false;
            } else {
                if (unit->frame.size() != vnt::OFrame::Size)
                    std::abort();
                ++frames;
                // Our next frame goes out after every other frame received.
                owed = (frames % 2) == 0;
            }
        }
        if (decoder.Received() != fed || decoder.Buffered() > vnt::DataStreamDecoder::Capacity ||
            (decoder.Buffered() >= vnt::OFrame::Size))
            std::abort();
        if (taken == 0)
            break;
    }
    return 0;
}
