/*
 * Checks the parsers for two server answers, an IPv4 address in text form and a certification
 * record of 128 bytes, against hand-made byte strings. Parse returns a result whose answer is
 * empty when the bytes are refused, with details of what was expected or where the error lies. The
 * final test sends a record through Encode and back through Parse.
 */
#include <gtest/gtest.h>

#include <string>

#include "wire/AddressAnswer.h"
#include "wire/CertificationAnswer.h"

namespace vnt::test {
namespace {

// Makes a view without copying, so the string must outlive its use. A temporary passed in a single
// expression lasts until Parse has returned.
std::span<const std::uint8_t> View(const std::string& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

struct AddressCase {
    const char* name;
    // A std::string rather than a C string, because some cases contain zero bytes.
    std::string bytes;
    const char* address; // null: refused
};

class AddressAnswerTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(AddressAnswerTest, Parses) {
    const auto result = AddressAnswer::Parse(View(GetParam().bytes));
    if (GetParam().address == nullptr) {
        EXPECT_FALSE(result.answer);
        // A refusal must also say what was expected; the success branch prints that text if
        // parsing fails there.
        EXPECT_FALSE(result.expected.empty());
    } else {
        ASSERT_TRUE(result.answer) << result.expected;
        EXPECT_EQ(result.answer->address, GetParam().address);
    }
}

// The length 14 counts the 9 characters of the address, the zero and the 4 of junk, which must be
// ignored. The longest valid address has 15 characters. A lone zero leaves nothing before the
// terminator and is refused like empty input.
INSTANTIATE_TEST_SUITE_P(Cases, AddressAnswerTest,
                         ::testing::Values(AddressCase{"plain", "10.1.2.3", "10.1.2.3"},
                                           AddressCase{"zero_terminated", std::string("127.0.0.1\0junk", 14),
                                                       "127.0.0.1"},
                                           AddressCase{"longest", "255.255.255.255", "255.255.255.255"},
                                           AddressCase{"empty", "", nullptr},
                                           AddressCase{"only_zero", std::string(1, '\0'), nullptr},
                                           AddressCase{"three_parts", "10.1.2", nullptr},
                                           AddressCase{"five_parts", "1.2.3.4.5", nullptr},
                                           AddressCase{"part_over_255", "10.1.2.256", nullptr},
                                           AddressCase{"empty_part", "10..2.3", nullptr},
                                           AddressCase{"host_name", "varneta.it", nullptr},
                                           AddressCase{"sixteen_characters", "100.100.100.1000", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CertificationAnswerTest, ReadsTheCountersLittleEndianAndThePortInNetworkOrder) {
    // Bytes 0 and 1 hold the mark and the verdict, bytes 2 to 119 the message, and the number
    // fields begin at 120.
    std::string bytes(128, '\0');
    bytes[0] = 0x21;
    bytes[1] = 12;
    // Low byte first: 0x2C + 0x01 * 256 = 44 + 256 = 300.
    bytes[120] = 0x2C; // 300
    bytes[121] = 0x01;
    // With all bits set, this field reads as NotGiven rather than as a count.
    bytes[122] = '\xFF'; // 65535
    bytes[123] = '\xFF';
    bytes[124] = 7;
    // High byte first, unlike the counters: 0x1E * 256 + 0xDC = 7680 + 220 = 7900.
    bytes[126] = 0x1E; // 7900
    bytes[127] = '\xDC';
    const auto result = CertificationAnswer::Parse(View(bytes));
    ASSERT_TRUE(result.answer);
    EXPECT_TRUE(result.answer->IsCertified());
    EXPECT_EQ(result.answer->dayCount, 300);
    EXPECT_EQ(result.answer->secondsAllowance, CertificationAnswer::NotGiven);
    EXPECT_EQ(result.answer->messageCount, 7);
    EXPECT_EQ(result.answer->dataPort, 7900);
}

TEST(CertificationAnswerTest, RefusalMessageStopsAtItsTerminatorOrItsField) {
    std::string bytes(128, '\0');
    bytes[0] = 0x21;
    bytes[1] = 1;
    // Five bytes replace five, so the record keeps its 128 bytes; the zero after them ends the
    // message.
    bytes.replace(2, 5, "Nego!");
    EXPECT_EQ(CertificationAnswer::Parse(View(bytes)).answer->message, "Nego!");
    // Fills the whole field, bytes 2 to 119, leaving no room for a terminator; the message must
    // then be exactly 118 characters long.
    bytes.replace(2, 118, std::string(118, 'x'));
    EXPECT_EQ(CertificationAnswer::Parse(View(bytes)).answer->message, std::string(118, 'x'));
}

TEST(CertificationAnswerTest, RefusesWrongSizeOrMark) {
    // The character ! is 0x21, the right mark, so only the length, one short or one over, can
    // cause the refusal.
    EXPECT_FALSE(CertificationAnswer::Parse(View(std::string(127, '!'))).answer);
    EXPECT_FALSE(CertificationAnswer::Parse(View(std::string(129, '!'))).answer);
    std::string bytes(128, '\0');
    const auto result = CertificationAnswer::Parse(View(bytes));
    EXPECT_FALSE(result.answer);
    // The size is right here and the mark is zero, so the error is reported at byte 0.
    EXPECT_EQ(result.errorOffset, 0u);
}

TEST(CertificationAnswerTest, EncodeAndParseAgree) {
    CertificationAnswer answer;
    answer.verdict = 4;
    answer.message = "Servizio sospeso";
    // One below the pattern that the seconds field reads as NotGiven, to show that so high a value
    // survives. The port may use the full 65535.
    answer.dayCount = 65534;
    answer.secondsAllowance = 90;
    answer.messageCount = 1;
    answer.dataPort = 65535;
    const auto wire = answer.Encode();
    const auto parsed = CertificationAnswer::Parse(wire);
    ASSERT_TRUE(parsed.answer);
    EXPECT_EQ(parsed.answer->message, answer.message);
    EXPECT_EQ(parsed.answer->dayCount, answer.dayCount);
    EXPECT_EQ(parsed.answer->dataPort, answer.dataPort);
}

} // namespace
} // namespace vnt::test
