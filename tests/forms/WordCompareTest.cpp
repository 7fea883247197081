/*
 * Checks that comparing words ignores the case of A to Z and of no other byte, and that
 * EqualsNoCase agrees with CompareWordsNoCase on each pair.
 */
#include <gtest/gtest.h>

#include "forms/script/WordCompare.h"

namespace vnt {
namespace {

struct CompareCase {
    const char* left;
    const char* right;
    int sign;
};

class WordComparison : public testing::TestWithParam<CompareCase> {};

TEST_P(WordComparison, FoldsOnlyAToZ) {
    const int order = CompareWordsNoCase(GetParam().left, GetParam().right);
    // Only the sign of the result matters, so it is reduced to -1, 0 or 1 first.
    EXPECT_EQ((order > 0) - (order < 0), GetParam().sign) << GetParam().left << " / " << GetParam().right;
    EXPECT_EQ(EqualsNoCase(GetParam().left, GetParam().right), GetParam().sign == 0);
}

// '@' and '`' differ by 0x20 just as 'A' and 'a' do, so folding by that bit alone would wrongly
// make them equal. 0xE8 sorts above 'Z' only when bytes are compared as unsigned.
INSTANTIATE_TEST_SUITE_P(Words, WordComparison,
                         testing::Values(CompareCase{"GO", "go", 0}, CompareCase{"Main_Form", "MAIN_FORM", 0},
                                         CompareCase{"GO", "GOTO", -1}, CompareCase{"GOTO", "GO", 1},
                                         CompareCase{"", "", 0}, CompareCase{"", "A", -1},
                                         // '_' (0x5F) is below 'a' once letters are folded to lower case.
                                         CompareCase{"A_", "AB", -1},
                                         // Accented CP1252 letters keep their case and sort above ASCII.
                                         CompareCase{"\xC8", "\xE8", -1}, CompareCase{"\xE8", "Z", 1},
                                         CompareCase{"@", "`", -1}));

} // namespace
} // namespace vnt
