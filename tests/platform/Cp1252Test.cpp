/*
 * Converts text between CP1252 bytes and UTF-8 or UTF-16 and compares the results with fixed
 * expectations. The irregular block is checked byte by byte against HighTable, and all 256 byte
 * values are then sent out and back through both encodings. The remaining cases cover input with
 * no CP1252 form, where the result depends on how many replacement characters appear.
 */
#include "platform/Cp1252.h"

#include <gtest/gtest.h>

namespace vnt {
namespace {

// Every byte of 0x80-0x9F with the character the code page gives it; the five
// unassigned bytes stand for the C1 control of the same value.
constexpr char16_t HighTable[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

std::string AllBytes() {
    std::string bytes;
    // The counter is an int because an 8-bit one could not reach 256 and the loop would not end.
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    return bytes;
}

TEST(Cp1252, HighControlBytesMapToTheirCharacters) {
    for (int i = 0; i < 32; ++i) {
        const std::string byte(1, static_cast<char>(0x80 + i));
        EXPECT_EQ(Cp1252ToUtf16(byte), std::u16string(1, HighTable[i])) << "byte 0x" << std::hex << 0x80 + i;
        EXPECT_EQ(Utf16ToCp1252(std::u16string(1, HighTable[i])), byte) << "byte 0x" << std::hex << 0x80 + i;
    }
}

TEST(Cp1252, LatinOneBytesAreTheirOwnCodePoints) {
    EXPECT_EQ(Cp1252ToUtf16("\xA7\xE9\xFF"), u"\u00A7\u00E9\u00FF");
    EXPECT_EQ(Cp1252ToUtf8("\xA7"), "\xC2\xA7");
    EXPECT_EQ(Cp1252ToUtf8("\x80"), "\xE2\x82\xAC");
    EXPECT_EQ(Utf8ToCp1252("caff\xC3\xA8 \xE2\x82\xAC"), "caff\xE8 \x80");
}

TEST(Cp1252, EveryByteRoundTripsThroughUtf8AndUtf16) {
    const std::string bytes = AllBytes();
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(bytes)), bytes);
    EXPECT_EQ(Utf16ToCp1252(Cp1252ToUtf16(bytes)), bytes);
}

TEST(Cp1252, CharactersOutsideTheCodePageBecomeTheReplacement) {
    struct Case {
        const char* name;
        std::string utf8;
        std::string expected;
    };
    const Case cases[] = {
        {"cjk-character",
         "a\xE4\xB8\xAD"
         "b",
         "a?b"},
        {"c1-control-not-in-table", "\xC2\x80", "?"},
        {"four-byte-character", "\xF0\x9F\x98\x80", "?"},
        {"overlong-encoding", "\xC0\x80", "??"},
        {"lone-continuation", "\x80x", "?x"},
        {"truncated-sequence", "x\xE2\x82", "x??"},
        {"encoded-surrogate", "\xED\xA0\x80", "???"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.expected) << c.name;
    EXPECT_EQ(Utf8ToCp1252("\xE4\xB8\xAD", '_'), "_");
}

// The emoji takes two UTF-16 units but must yield one "?", not two.
TEST(Cp1252, Utf16SurrogatePairIsOneReplacement) {
    const std::u16string text = u"a\U0001F600b";
    EXPECT_EQ(Utf16ToCp1252(text), "a?b");
    EXPECT_EQ(Utf16ToCp1252(u"\u4E2D\u20AC"), "?\x80");
}

} // namespace
} // namespace vnt
