/*
 * Checks the decoder of form value records on raw bytes, without a session or a database. Each row
 * gives the bytes and either the expected values or the offset of the expected error. A record is
 * a type byte, a length of two bytes with the low one first, and the data. Decoded values are
 * compared as type:text, so one list of strings covers numbers and texts alike.
 */
#include "core/FormValues.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> values; // type:text of each value
    // Counts from the start of the input to the record that can't be decoded, not to the byte
    // where reading stopped.
    std::optional<std::size_t> errorOffset;
};

// Found by the test framework through the namespace of DecodeCase, so it must stay beside that
// type. Failures then show the row's name.
void PrintTo(const DecodeCase& row, std::ostream* out) {
    *out << row.name;
}

class FormValuesRows : public testing::TestWithParam<DecodeCase> {};

TEST_P(FormValuesRows, DecodesEachRecordByItsType) {
    const auto result = vntd::DecodeFormValues(GetParam().bytes);
    // Tests whether an offset is given, not its value, so an expected error at offset 0 still
    // takes this branch.
    if (GetParam().errorOffset) {
        ASSERT_TRUE(std::holds_alternative<vntd::FormValuesError>(result));
        EXPECT_EQ(std::get<vntd::FormValuesError>(result).offset, *GetParam().errorOffset);
        return;
    }
    // The reason is read from the variant only when the assertion fails. On success that access
    // would throw, since the other alternative is held.
    ASSERT_TRUE(std::holds_alternative<std::vector<vntd::FormValue>>(result))
        << std::get<vntd::FormValuesError>(result).reason;
    std::vector<std::string> values;
    for (const auto& value : std::get<std::vector<vntd::FormValue>>(result))
        values.push_back(std::to_string(static_cast<int>(value.type)) + ":" + value.ToText());
    EXPECT_EQ(values, GetParam().values);
}

// Builds a string that may contain zero bytes, at which a plain literal would end. The parameters
// are int so that values above 127 can stand in braces without a narrowing error.
std::string B(std::initializer_list<int> bytes) {
    std::string text;
    for (int b : bytes)
        text.push_back(static_cast<char>(b));
    return text;
}

// In "header-cut-short" the first record takes 1 + 2 + 4 = 7 bytes, so the error is at 7. A single
// zero is accepted after the last record, but a zero in the place of a type with more bytes behind
// it is an error. In the smallint row 0x10, 0x27 reads as 0x2710, which is 10000.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormValuesRows,
    testing::Values(DecodeCase{"int-seven", B({56, 4, 0, 7, 0, 0, 0}), {"56:7"}, {}},
                    DecodeCase{"int-negative", B({56, 4, 0, 0xFE, 0xFF, 0xFF, 0xFF}), {"56:-2"}, {}},
                    DecodeCase{"smallint-and-tinyint-and-bit",
                               B({52, 2, 0, 0x10, 0x27, 48, 1, 0, 200, 50, 1, 0, 1}),
                               {"52:10000", "48:200", "50:1"},
                               {}},
                    DecodeCase{"float", B({62, 8, 0, 0, 0, 0, 0, 0, 0, 0x0A, 0x40}), {"62:3.25"}, {}},
                    DecodeCase{"texts",
                               B({39, 4, 0, 'R', 'o', 'm', 'a', 35, 0, 0, 47, 1, 0, 'x'}),
                               {"39:Roma", "35:", "47:x"},
                               {}},
                    DecodeCase{"terminator-allowed", B({56, 4, 0, 7, 0, 0, 0, 0}), {"56:7"}, {}},
                    DecodeCase{"empty", "", {}, {}},
                    DecodeCase{"header-cut-short", B({56, 4, 0, 7, 0, 0, 0, 39, 1}), {}, 7},
                    DecodeCase{"data-cut-short", B({39, 5, 0, 'R', 'o'}), {}, 0},
                    DecodeCase{"int-with-wrong-length", B({56, 2, 0, 7, 0}), {}, 0},
                    DecodeCase{"unknown-type", B({39, 1, 0, 'a', 61, 4, 0, 1, 2, 3, 4}), {}, 4},
                    DecodeCase{"zero-type-before-the-end", B({0, 56, 4, 0, 7, 0, 0, 0}), {}, 0}),
    [](const testing::TestParamInfo<DecodeCase>& info) {
        std::string name = info.param.name;
        // Test names may hold only letters, digits and underscores, so "int-seven" becomes
        // int_seven. Names must stay unique after this change.
        for (char& c : name)
            if (c == '-')
                c = '_';
        return name;
    });

} // namespace
