#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace vnt {

// The address server's answer: the dotted IPv4 address of the certification
// server, at most 15 characters, optionally followed by a zero byte (what
// follows the zero is ignored). Parse refuses anything but a dotted quad.
struct AddressAnswer {
    static constexpr std::size_t MaxRead = 16;
    static constexpr std::size_t MaxText = 15;

    std::string address;

    struct Result;
    static Result Parse(std::span<const std::uint8_t> bytes);
};

// The parsed answer, or where the text stopped being an address and what was expected there.
struct AddressAnswer::Result {
    std::optional<AddressAnswer> answer;
    std::size_t errorOffset = 0;
    std::string expected;
};

} // namespace vnt
