/*
 * Pins the byte layout that EncodeForumMessage writes and DecodeForumMessage reads: nine
 * length-prefixed texts, then sixteen bytes of little-endian numbers. One test compares the
 * encoder with bytes written by hand, which is what fixes the order on file, since a round trip
 * alone would accept the same mix-up on both sides. The others walk the thresholds of the length
 * prefix, send a fully filled message there and back, and cut files short to check the offset and
 * field name that are reported.
 */
#include <gtest/gtest.h>

#include <string>

#include "forum/OForumMessage.h"

namespace vnt {
namespace {

// Each field has a value of its own, so two fields swapped on one side only would show. The number
// has four different bytes to reveal a wrong byte order, and the texts carry quotes, a line break
// and a byte above 0x7F.
OForumMessage Sample() {
    OForumMessage m;
    m.date = "12/03/98 10:15";
    m.recipient = "tutti";
    m.sender = "mrossi";
    m.subject = "Orari \"estivi\"";
    m.text = "Riga uno\r\nRiga due \xE8";
    m.area = "Generale";
    m.forum = "VIAGGI";
    m.replyToText = "nessuno";
    m.numberText = "...";
    m.number = 0x01020304;
    m.replyTo = 7;
    m.forumId = 4001;
    m.areaNumber = 0x0102;
    m.noReply = 1;
    return m;
}

std::string Texts(std::initializer_list<std::string> texts) {
    std::string out;
    for (const std::string& text : texts) {
        AppendTextLength(out, text.size());
        out += text;
    }
    return out;
}

TEST(OForumMessageTest, FileHoldsSenderRecipientDateFirstThenTheNumbers) {
    OForumMessage m;
    m.sender = "S";
    m.recipient = "R";
    m.date = "D";
    m.number = 1;
    m.replyTo = 2;
    m.forumId = 3;
    m.areaNumber = 4;
    m.noReply = 5;
    // The lengths are given because the literals hold zero bytes. "D" stands in a literal of its
    // own: joined to \x01 it would be read as one more hex digit.
    const std::string expected = std::string("\x01S\x01R\x01"
                                             "D",
                                             6) +
                                 std::string(6, '\0') +
                                 std::string("\x01\0\0\0\x02\0\0\0\x03\0\0\0\x04\0\x05\0", 16);
    EXPECT_EQ(EncodeForumMessage(m), expected);
}

TEST(OForumMessageTest, LengthPrefixTakesThreeForms) {
    struct Case {
        const char* name;
        std::size_t length;
        std::string prefix;
    };
    // Up to 254 the length is one byte. From 255 it is FF and two bytes, low byte first. From
    // 0xFFFE it is FF FF FF and four bytes: 70000 is 0x11170, hence 70 11 01 00.
    const Case cases[] = {
        {"empty", 0, std::string(1, '\0')},
        {"one-byte-largest", 254, "\xFE"},
        {"exactly-255-three-bytes", 255, std::string("\xFF\xFF\x00", 3)},
        {"sixteen-bit-largest", 0xFFFD, "\xFF\xFD\xFF"},
        {"fffe-goes-long", 0xFFFE, std::string("\xFF\xFF\xFF\xFE\xFF\x00\x00", 7)},
        {"large", 70000, std::string("\xFF\xFF\xFF\x70\x11\x01\x00", 7)},
    };
    for (const Case& c : cases) {
        std::string prefix;
        AppendTextLength(prefix, c.length);
        EXPECT_EQ(prefix, c.prefix) << c.name;

        OForumMessage m;
        m.text.assign(c.length, 'x');
        const ForumMessageRead read = DecodeForumMessage(EncodeForumMessage(m));
        ASSERT_TRUE(read.message) << c.name;
        EXPECT_EQ(read.message->text.size(), c.length) << c.name;
    }
}

TEST(OForumMessageTest, EveryFieldSurvivesTheFile) {
    const OForumMessage m = Sample();
    const ForumMessageRead read = DecodeForumMessage(EncodeForumMessage(m));
    ASSERT_TRUE(read.message);
    EXPECT_EQ(*read.message, m);
}

TEST(OForumMessageTest, DamagedFilesSayWhereAndWhat) {
    const std::string nineEmpty(9, '\0');
    const std::string numbers(16, '\0');
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t offset;
        const char* expected;
    };
    // A cut length is reported just after its marker bytes, a text that runs past the end at its
    // prefix. Numbers follow the nine prefixes: 9 + 12 = 21 for the area number, 9 + 14 = 23 for
    // the flag.
    const Case cases[] = {
        {"empty-file", "", 0, "sender"},
        {"text-longer-than-file",
         "\x05"
         "ab",
         0, "sender"},
        {"cut-sixteen-bit-length", "\xFF\x01", 1, "sender"},
        {"cut-thirty-two-bit-length", "\xFF\xFF\xFF\x01", 3, "sender"},
        {"huge-length", "\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 0, "sender"},
        {"fifth-text-missing", Texts({"a", "b", "c", "d"}), 8, "text"},
        {"no-numbers", nineEmpty, 9, "number"},
        {"cut-in-area-number", nineEmpty + std::string(13, '\0'), 21, "area number"},
        {"no-reply-flag-missing", nineEmpty + std::string(14, '\0'), 23, "no-reply flag"},
    };
    for (const Case& c : cases) {
        const ForumMessageRead read = DecodeForumMessage(c.bytes);
        EXPECT_FALSE(read.message) << c.name;
        EXPECT_EQ(read.error.offset, c.offset) << c.name;
        EXPECT_EQ(read.error.expected, c.expected) << c.name;
    }
    EXPECT_TRUE(DecodeForumMessage(nineEmpty + numbers).message) << "the smallest whole file";
    EXPECT_TRUE(DecodeForumMessage(nineEmpty + numbers + "more").message) << "trailing bytes are not read";
}

} // namespace
} // namespace vnt
