#include <cstddef>
#include <cstdint>
#include <span>

#include "wire/CertificationAnswer.h"

// The certification answer is read from whatever the certification server sends.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vnt::CertificationAnswer::Parse(std::span<const std::uint8_t>(data, size));
    return 0;
}
