/*
 * Pins down the stored form of a password and proves that Scramble and Unscramble undo each other.
 * Each password byte is XORed with the key byte at its position, the key repeating when it runs
 * out, and the result is written as two upper-case hex digits. A fixed table checks exact texts, a
 * sweep checks all 256 byte values, and damaged texts show how much Unscramble still returns. The
 * last tests settle which key applies, and one of them changes the process environment and
 * restores it before ending.
 */
#include "settings/PasswordScrambler.h"

#include <cstdlib>

#include <gtest/gtest.h>

namespace vnt {
namespace {

struct ScrambleCase {
    const char* name;
    std::string password;
    std::string stored;
};

class ScrambleTable : public testing::TestWithParam<ScrambleCase> {};

// Key "ABCDE": 'A' = 0x41 ... 'E' = 0x45.
TEST_P(ScrambleTable, ScramblesAndUnscrambles) {
    const PasswordScrambler scrambler("ABCDE");
    EXPECT_EQ(scrambler.Scramble(GetParam().password), GetParam().stored);
    EXPECT_EQ(scrambler.Unscramble(GetParam().stored), GetParam().password);
}

// In "word", 's' 0x73 ^ 'A' 0x41 gives 32, 'e' 0x65 ^ 'B' 0x42 gives 27, and the sixth letter 't'
// 0x74 meets 'A' again and gives 35. "ABCDEA" cancels against the key, so zero bytes must still
// take two digits.
INSTANTIATE_TEST_SUITE_P(PasswordScrambler, ScrambleTable,
                         testing::Values(ScrambleCase{"empty", "", ""}, ScrambleCase{"one-char", "a", "20"},
                                         ScrambleCase{"high-byte-two-digits", "\xE9", "A8"},
                                         ScrambleCase{"byte-ff-two-digits", "\xFF", "BE"},
                                         ScrambleCase{"key-wraps-after-five", "ABCDEA", "000000000000"},
                                         ScrambleCase{"word", "secret", "322720362035"},
                                         ScrambleCase{"upper-case-digits", "\x0B", "4A"}),
                         [](const testing::TestParamInfo<ScrambleCase>& info) {
                             std::string name = info.param.name;
                             // GoogleTest wants only letters, digits and underscores in these
                             // names, so "one-char" is registered as one_char.
                             for (char& c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });

TEST(PasswordScrambler, EveryByteRoundTripsInTwoDigitsEach) {
    const PasswordScrambler scrambler("Vn7q!");
    std::string all;
    // Counting down puts the zero byte last, inside a string whose length must still be 256,
    // giving 512 digits.
    for (int byte = 255; byte >= 0; --byte)
        all.push_back(static_cast<char>(byte));
    const std::string stored = scrambler.Scramble(all);
    EXPECT_EQ(stored.size(), all.size() * 2);
    EXPECT_EQ(stored.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    EXPECT_EQ(scrambler.Unscramble(stored), all);
}

TEST(PasswordScrambler, DamagedStoredTextStopsAtTheDamage) {
    const PasswordScrambler scrambler("ABCDE");
    // 32, 27 and 20 decode to "sec"; the lone 3 has no partner and is dropped.
    EXPECT_EQ(scrambler.Unscramble("3227203"), "sec") << "odd trailing character";
    EXPECT_EQ(scrambler.Unscramble("32ZZ20"), "s") << "pair that is not hex";
    EXPECT_EQ(scrambler.Unscramble("3 2720"), "") << "blank inside a pair";
    EXPECT_EQ(scrambler.Unscramble("3a"), scrambler.Unscramble("3A")) << "lower-case digits are read";
    EXPECT_EQ(scrambler.Unscramble("x"), "");
}

TEST(PasswordScrambler, KeyComesFromTheEnvironmentOrTheDefault) {
    const char* saved = std::getenv("VNT_PASSWORD_KEY");
    // Copied at once, because the setenv and unsetenv calls below may invalidate the pointer
    // getenv returned. After this, saved only tells whether the variable existed.
    const std::string previous = saved ? saved : "";

    unsetenv("VNT_PASSWORD_KEY");
    EXPECT_EQ(PasswordScrambler::KeyFromEnvironment(), PasswordScrambler::DefaultKey);
    // Set but empty counts the same as not set.
    setenv("VNT_PASSWORD_KEY", "", 1);
    EXPECT_EQ(PasswordScrambler::KeyFromEnvironment(), PasswordScrambler::DefaultKey);
    setenv("VNT_PASSWORD_KEY", "ZYXWV", 1);
    EXPECT_EQ(PasswordScrambler::KeyFromEnvironment(), "ZYXWV");

    if (saved)
        setenv("VNT_PASSWORD_KEY", previous.c_str(), 1);
    else
        unsetenv("VNT_PASSWORD_KEY");
}

TEST(PasswordScrambler, DefaultKeyHasFiveCharactersAndAnEmptyKeyFallsBackToIt) {
    EXPECT_EQ(PasswordScrambler::DefaultKey.size(), 5u);
    EXPECT_EQ(PasswordScrambler("").Scramble("pass"),
              PasswordScrambler(std::string(PasswordScrambler::DefaultKey)).Scramble("pass"));
}

} // namespace
} // namespace vnt
