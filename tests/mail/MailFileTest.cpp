/*
 * Checks the byte format of a mail file from its smallest part upwards. Counted strings are
 * written and read back at the lengths where their form changes, then a whole message is encoded
 * and decoded, exported as text, and finally damaged input is decoded to see which offset is
 * reported.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "mail/CountedString.h"
#include "mail/MailFile.h"

namespace vnt {
namespace {

struct CountedCase {
    const char* name;
    std::size_t length;
    // The expected length bytes that come before the text.
    std::string prefix;
};

class CountedStringForms : public testing::TestWithParam<CountedCase> {};

TEST_P(CountedStringForms, WritesTheShortestFormAndReadsItBack) {
    const CountedCase& c = GetParam();
    const std::string text(c.length, 'x');
    std::string out;
    AppendCountedString(out, text);
    ASSERT_EQ(out.size(), c.prefix.size() + c.length);
    EXPECT_EQ(out.substr(0, c.prefix.size()), c.prefix);
    // ReadCountedString moves this offset past what it read, so consecutive strings can be read
    // with the same variable.
    std::size_t offset = 0;
    EXPECT_EQ(ReadCountedString(out, offset), text);
    EXPECT_EQ(offset, out.size());
}

// Lengths up to 254 take one byte. From 255 to 65533 they take FF and two bytes, low byte first:
// 300 is 0x012C, hence FF 2C 01. From 65534 on they take FF FF FF and four bytes. Prefixes
// containing a zero byte are given an explicit size, as a plain literal would end there.
INSTANTIATE_TEST_SUITE_P(
    Lengths, CountedStringForms,
    testing::Values(CountedCase{"empty", 0, std::string(1, '\0')}, CountedCase{"one_byte_max", 254, "\xFE"},
                    CountedCase{"two_byte_min", 255, std::string("\xFF\xFF\x00", 3)},
                    CountedCase{"subject_300", 300, std::string("\xFF\x2C\x01", 3)},
                    CountedCase{"two_byte_max", 65533, "\xFF\xFD\xFF"},
                    CountedCase{"four_byte_min", 65534, std::string("\xFF\xFF\xFF\xFE\xFF\x00\x00", 7)},
                    CountedCase{"four_byte_large", 70000, std::string("\xFF\xFF\xFF\x70\x11\x01\x00", 7)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CountedString, AcceptsALongerFormThanNeeded) {
    // The first string takes 3 + 3 bytes and the second 7 + 2, which makes the 15 given as the
    // size.
    const std::string bytes("\xFF\x03\x00"
                            "abc"
                            "\xFF\xFF\xFF\x02\x00\x00\x00"
                            "de",
                            15);
    std::size_t offset = 0;
    EXPECT_EQ(ReadCountedString(bytes, offset), "abc");
    EXPECT_EQ(ReadCountedString(bytes, offset), "de");
    EXPECT_EQ(offset, bytes.size());
}

OMailMessage SampleMessage() {
    OMailMessage message;
    message.sender = "mario.rossi";
    message.recipient = "anna";
    message.created = "18/12/26 10:15";
    message.subject = "Saluti \xE8 tutto";
    message.attachment = "";
    message.text = "Ciao\r\nA presto\r\n";
    message.kind = 'H';
    return message;
}

TEST(MailFile, IsTheSixCountedStringsThenTheKind) {
    const std::string bytes = EncodeMailFile(SampleMessage());
    // The order is sender, recipient, creation date, subject, attachment, text. The empty
    // attachment is a single zero byte, and the kind follows as a bare character without a length.
    // "\x04" stands apart from "anna" because 'a' would be read as part of the escape.
    const std::string expected = std::string("\x0B") + "mario.rossi" + "\x04" + "anna" + "\x0E" +
                                 "18/12/26 10:15" + "\x0E" + "Saluti \xE8 tutto" + std::string(1, '\0') +
                                 "\x10" + "Ciao\r\nA presto\r\n" + "H";
    EXPECT_EQ(bytes, expected);
    const auto decoded = DecodeMailFile(bytes);
    const auto& fields = std::get<MailFileFields>(decoded);
    EXPECT_EQ(fields.sender, "mario.rossi");
    EXPECT_EQ(fields.subject, "Saluti \xE8 tutto");
    EXPECT_EQ(fields.text, "Ciao\r\nA presto\r\n");
    EXPECT_EQ(fields.kind, 'H');
}

TEST(MailFile, TextExportHasTheFiveLabelledParts) {
    // The attachment and the kind do not appear in the export, and one more line end follows the
    // text.
    EXPECT_EQ(EncodeMailTextExport(SampleMessage()),
              "Mittente: mario.rossi\r\nDestinatario: anna\r\nData creazione: 18/12/26 10:15\r\n"
              "Oggetto: Saluti \xE8 tutto\r\nTesto:\r\nCiao\r\nA presto\r\n\r\n");
}

struct DamagedCase {
    const char* name;
    std::string bytes;
    // Where the string that cannot be read begins, counted from its length bytes and not from the
    // point where the data runs out.
    std::size_t offset;
};

class DamagedMailFile : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedMailFile, IsRefusedWithTheOffsetOfTheFault) {
    const auto decoded = DecodeMailFile(GetParam().bytes);
    ASSERT_TRUE(std::holds_alternative<MailFileError>(decoded));
    EXPECT_EQ(std::get<MailFileError>(decoded).offset, GetParam().offset);
}

// An empty counted string is one zero byte, so these six bytes hold the six strings and leave
// nothing for the kind.
const std::string SixEmpty(6, '\0');

// In two_byte_length_cut the first byte is a valid empty string, so the fault lies at offset 1,
// where FF announces two length bytes but just one follows.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedMailFile,
                         testing::Values(DamagedCase{"empty", "", 0},
                                         DamagedCase{"length_past_end",
                                                     "\x05"
                                                     "abc",
                                                     0},
                                         DamagedCase{"two_byte_length_cut", std::string("\x00\xFF\x01", 3),
                                                     1},
                                         DamagedCase{"four_byte_length_past_end",
                                                     std::string("\xFF\xFF\xFF\xFF\xFF\xFF\x7F", 7), 0},
                                         DamagedCase{"missing_kind", SixEmpty, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vnt
