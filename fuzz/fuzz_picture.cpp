// Arbitrary bytes handed to the picture decoder, as an item file from the
// server would be: no crash, no unbounded allocation, null image or a picture.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/qt/PictureDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)vnt::DecodePicture(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
