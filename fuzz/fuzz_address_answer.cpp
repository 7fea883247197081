#include <cstddef>
#include <cstdint>
#include <span>

#include "wire/AddressAnswer.h"

// The address answer is read from whatever the address server sends.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vnt::AddressAnswer::Parse(std::span<const std::uint8_t>(data, size));
    return 0;
}
