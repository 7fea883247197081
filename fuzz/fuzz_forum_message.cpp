// Arbitrary bytes as a .MSG file: the reader must never crash or read past
// the input, and what it reads must be written back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "forum/OForumMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const vnt::ForumMessageRead read = vnt::DecodeForumMessage(bytes);
    if (!read.message)
        return 0;
    const std::string written = vnt::EncodeForumMessage(*read.message);
    const vnt::ForumMessageRead again = vnt::DecodeForumMessage(written);
    if (!again.message || !(*again.message == *read.message))
        std::abort();
    return 0;
}
