/*
 * Runs ParseProfileNumber over a table of texts and compares the optional 32-bit result, in which
 * nullopt stands for text without a number and differs from a parsed 0.
 */
#include "platform/ProfileNumber.h"

#include <gtest/gtest.h>

namespace vnt {
namespace {

struct NumberCase {
    const char* name;
    const char* text;
    std::optional<std::uint32_t> expected;
};

class ProfileNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ProfileNumber, ParsesAsTheProfileFunctions) {
    EXPECT_EQ(ParseProfileNumber(GetParam().text), GetParam().expected);
}

// Values wrap modulo 2^32: -5 gives 4294967296 - 5 = 4294967291, and 4294967297 gives 1. A prefix
// without a usable digit after it still counts as the number 0, whereas a sign with no digit
// directly after it gives nullopt.
INSTANTIATE_TEST_SUITE_P(
    Values, ProfileNumber,
    ::testing::Values(NumberCase{"decimal", "42", 42u}, NumberCase{"trailing-letters", "12abc", 12u},
                      NumberCase{"negative-wraps", "-5", 4294967291u}, NumberCase{"plus-sign", "+3", 3u},
                      NumberCase{"hex", "0x10", 16u}, NumberCase{"hex-upper-digits", "0xfF", 255u},
                      // Only lower-case prefixes: the rest is 0 followed by letters.
                      NumberCase{"hex-upper-prefix", "0X10", 0u},
                      NumberCase{"binary-upper-prefix", "0B101", 0u}, NumberCase{"octal", "0o17", 15u},
                      NumberCase{"octal-upper-prefix", "0O17", 0u}, NumberCase{"octal-no-digit", "0o9", 0u},
                      NumberCase{"control-bytes-skipped", "\x01\x1F 7", 7u},
                      NumberCase{"binary", "0b101", 5u}, NumberCase{"leading-zero-is-decimal", "010", 10u},
                      NumberCase{"wraps-mod-2-32", "4294967297", 1u}, NumberCase{"negative-zero", "-0", 0u},
                      NumberCase{"leading-blanks", "  \t7", 7u}, NumberCase{"hex-prefix-alone", "0x", 0u},
                      NumberCase{"hex-prefix-no-digit", "0xg", 0u}, NumberCase{"binary-no-digit", "0b2", 0u},
                      NumberCase{"negative-hex", "-0x1", 4294967295u},
                      NumberCase{"not-a-number", "abc", std::nullopt},
                      NumberCase{"blank-after-sign", "- 5", std::nullopt},
                      NumberCase{"sign-only", "-", std::nullopt}, NumberCase{"empty", "", std::nullopt}),
    [](const auto& info) {
        // GoogleTest allows letters, digits and underscores in the name of a parameterised test,
        // so "hex-prefix-alone" becomes "hex_prefix_alone". The replacement must not make two
        // names equal.
        std::string name = info.param.name;
        for (char& c : name)
            c = c == '-' ? '_' : c;
        return name;
    });

} // namespace
} // namespace vnt
