/*
 * Pins the exact bytes of typed value records, the text form of real numbers and the text of built
 * queries. The append functions add to a string the caller holds, so records follow one another
 * without separators and each one must state its own length.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "forms/model/FormQuery.h"
#include "forms/model/ValueRecord.h"

namespace vnt {
namespace {

// A record takes its length plus three bytes, one for the type and two for the length: type 35
// with length 5 gives 8, and a length of 0 still gives 3. Types 0 and 38 give size 0 in spite of
// their length of 4.
TEST(ValueRecord, SizesByType) {
    struct Row {
        std::uint8_t type;
        std::uint16_t length;
        std::size_t size;
    };
    for (const Row& row : {Row{35, 5, 8}, Row{39, 0, 3}, Row{47, 2, 5}, Row{48, 1, 4}, Row{50, 1, 4},
                           Row{52, 2, 5}, Row{56, 4, 7}, Row{62, 8, 11}, Row{0, 4, 0}, Row{38, 4, 0}})
        EXPECT_EQ(ValueRecordSize(row.type, row.length), row.size) << int(row.type);
}

TEST(ValueRecord, IntRecordIsSevenLittleEndianBytes) {
    std::string records;
    AppendIntegerRecord(records, tds::Int, 4, 7);
    // The length is passed explicitly because the bytes contain zeros, at which a plain C string
    // would end.
    EXPECT_EQ(records, std::string("\x38\x04\x00\x07\x00\x00\x00", 7));
    records.clear();
    // Only the low two bytes of the value fit: 0x5678 is written as 78 56.
    AppendIntegerRecord(records, tds::SmallInt, 2, 0x12345678);
    EXPECT_EQ(records, std::string("\x34\x02\x00\x78\x56", 5));
}

// Text longer than the stated length is cut, "abc" to "ab", and shorter text is filled with zero
// bytes. The two records take 5 and 6 bytes, 11 together.
TEST(ValueRecord, TextRecordCarriesExactlyItsLength) {
    std::string records;
    AppendTextRecord(records, tds::VarChar, 2, "abc");
    AppendTextRecord(records, tds::Char, 3, "z");
    EXPECT_EQ(records, std::string("\x27\x02\x00"
                                   "ab"
                                   "\x2F\x03\x00"
                                   "z\0\0",
                                   11));
}

TEST(ValueRecord, RealFormatHasTwoSignificantDigitsInTenColumns) {
    // 3.25 lies exactly between two candidates and goes to the even digit, 3.2.
    EXPECT_EQ(FormatReal(3.25), "       3.2");
    EXPECT_EQ(FormatReal(1234.0), "   1.2e+03");
    EXPECT_EQ(FormatReal(-0.5), "      -0.5");
}

// Values fill the placeholders from left to right. With four placeholders and three values the
// last one stays as it is, and an empty value simply removes its placeholder.
TEST(SubstitutePlaceholders, Cases) {
    EXPECT_EQ(SubstitutePlaceholders("SELECT ? FROM ?", "a", "b"), "SELECT a FROM b");
    EXPECT_EQ(SubstitutePlaceholders("SELECT 1", "a", "b"), "SELECT 1");
    EXPECT_EQ(SubstitutePlaceholders("????", "1", "2", "3"), "123?");
    EXPECT_EQ(SubstitutePlaceholders("?x?", "", "?"), "x?");
    // Values much longer than the template grow the text instead of being cut.
    const std::string longValue(500, 'v');
    EXPECT_EQ(SubstitutePlaceholders("<?>", longValue), "<" + longValue + ">");
}

// The space after the closing quote stays even when the first number is left out, so 0, 5, 0 gives
// two spaces before the 5, while -3, 0, 9 gives single ones.
TEST(BuildQuery, NumbersAppearOnlyWhenNotZero) {
    EXPECT_EQ(BuildQuery("S", "T", "?", 0, 5, 0, {"v", "", ""}), "S T \"v\"  5");
    EXPECT_EQ(BuildQuery("S", "T", "q", -3, 0, 9, {}), "S T \"q\" -3 9");
}

TEST(QuoteDoubling, DoublesOnlyItsQuote) {
    EXPECT_EQ(DoubleSingleQuotes("l'a\"b"), "l''a\"b");
    EXPECT_EQ(DoubleDoubleQuotes("l'a\"b"), "l'a\"\"b");
}

} // namespace
} // namespace vnt
