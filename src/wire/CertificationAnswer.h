#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace vnt {

// The certification server's 128-byte answer: a 0x21 mark, the verdict (12 =
// certified), the refusal message, the three service counters and the data
// connection's port. Parse keeps the reason (offset, what was expected) when
// the bytes are not an answer.
struct CertificationAnswer {
    static constexpr std::size_t Size = 128;
    static constexpr std::uint8_t Mark = 0x21;
    static constexpr std::uint8_t Certified = 12;
    static constexpr std::uint16_t NotGiven = 65535;

    std::uint8_t verdict = 0;
    std::string message; // CP1252, only when refused
    std::uint16_t dayCount = 0;
    std::uint16_t secondsAllowance = 0;
    std::uint16_t messageCount = 0;
    std::uint16_t dataPort = 0; // host order

    bool IsCertified() const { return verdict == Certified; }

    struct Result;
    static Result Parse(std::span<const std::uint8_t> bytes);
    // The wire image of an answer (used by the emulator side in tests and benchmarks).
    std::array<std::uint8_t, Size> Encode() const;
};

// The parsed answer, or where the bytes stopped being one and what was expected there.
struct CertificationAnswer::Result {
    std::optional<CertificationAnswer> answer;
    std::size_t errorOffset = 0;
    std::string expected;
};

} // namespace vnt
