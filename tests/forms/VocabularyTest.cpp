/*
 * Checks how vocabulary text is parsed, how damage in it is reported and how words are then found
 * regardless of case. Parse reads a count and then that many entries, each a word, a code, an
 * argument count and an option flag. Its result carries both the vocabulary and an optional damage
 * report, so the entries read before the damage remain usable. Parse keeps the order of the text;
 * FirstUnsortedEntry tells whether that order is the one the look-up relies on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestVocabulary.h"
#include "forms/script/OVocabulary.h"

namespace vnt {
namespace {

struct LookUpCase {
    const char* word;
    // The position of the word in the vocabulary, or nullopt when it must not be found.
    std::optional<std::size_t> index;
};

class ThreeWordLookUp : public testing::TestWithParam<LookUpCase> {
protected:
    OVocabulary m_vocabulary =
        OVocabulary::Parse("3\nALFA 300 1 0\nBETA 5017 0 0\nGAMMA 30011 0 0\n").vocabulary;
};

TEST_P(ThreeWordLookUp, FindsEachWordInAnyCase) {
    EXPECT_EQ(m_vocabulary.LookUpWord(GetParam().word), GetParam().index);
}

// Hits cover the first, middle and last entry. Misses cover the empty word, a prefix (ALF), an
// extension (ALFAA), a gap between two entries (DELTA) and both ends (AAA, ZZZ).
INSTANTIATE_TEST_SUITE_P(Words, ThreeWordLookUp,
                         testing::Values(LookUpCase{"ALFA", 0}, LookUpCase{"alfa", 0}, LookUpCase{"AlFa", 0},
                                         LookUpCase{"BETA", 1}, LookUpCase{"beta", 1}, LookUpCase{"bEtA", 1},
                                         LookUpCase{"GAMMA", 2}, LookUpCase{"gamma", 2},
                                         LookUpCase{"Gamma", 2}, LookUpCase{"", std::nullopt},
                                         LookUpCase{"ALF", std::nullopt}, LookUpCase{"ALFAA", std::nullopt},
                                         LookUpCase{"DELTA", std::nullopt}, LookUpCase{"AAA", std::nullopt},
                                         LookUpCase{"ZZZ", std::nullopt}));

// Tabs and CR LF line ends separate fields just as spaces do. An option flag of -1 allows options,
// so the flag is not limited to 0 and 1.
TEST(VocabularyParse, ReadsEveryField) {
    const VocabularyLoad load = OVocabulary::Parse("2\r\nGO\t300 1 0\r\nYES 30011 0 -1\r\n");
    EXPECT_FALSE(load.damage.has_value());
    ASSERT_EQ(load.vocabulary.Size(), 2u);
    const VocabularyEntry& yes = load.vocabulary.Entry(1);
    EXPECT_EQ(yes.word, "YES");
    EXPECT_EQ(yes.code, 30011);
    EXPECT_EQ(yes.argumentCount, 0);
    EXPECT_EQ(yes.optionFlag, -1);
    EXPECT_TRUE(yes.AllowsOptions());
    EXPECT_FALSE(load.vocabulary.Entry(0).AllowsOptions());
}

// The count decides where reading stops; the complete YES entry after it is ignored and is not
// damage.
TEST(VocabularyParse, CountBelowTheEntriesReadsOnlyThatMany) {
    const VocabularyLoad load = OVocabulary::Parse("1 GO 300 1 0 YES 30011 0 0");
    EXPECT_FALSE(load.damage.has_value());
    EXPECT_EQ(load.vocabulary.Size(), 1u);
}

struct DamageCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    std::string bytes;
    std::size_t entriesKept;
    // Byte position in the text where the unreadable field starts, or the end of the text when it
    // stops short.
    std::size_t offset;
    // Zero-based index of the entry being read. It equals the number of entries kept, since
    // reading stops at the first damage.
    std::size_t entry;
};

class DamagedVocabulary : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedVocabulary, KeepsOnlyCompleteEntriesAndSaysWhere) {
    const VocabularyLoad load = OVocabulary::Parse(GetParam().bytes);
    EXPECT_EQ(load.vocabulary.Size(), GetParam().entriesKept);
    ASSERT_TRUE(load.damage.has_value());
    EXPECT_EQ(load.damage->offset, GetParam().offset);
    EXPECT_EQ(load.damage->entry, GetParam().entry);
    EXPECT_FALSE(load.damage->expected.empty());
    // The description must contain the offset in decimal, so a reader can find the place in the
    // file.
    EXPECT_NE(load.damage->Describe().find(std::to_string(GetParam().offset)), std::string::npos);
}

// One character more than the longest word accepted.
const std::string Long31(31, 'W');

// Offsets point at the start of the bad field, not at the bad character: in "1 GO 300a 1 0" the
// code starts at byte 5, although the letter is at 8. A text that ends early reports its length,
// such as 26 after two complete entries out of three. A bad count is always reported at offset 0
// with nothing kept.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedVocabulary,
    testing::Values(DamageCase{"empty_file", "", 0, 0, 0},
                    DamageCase{"count_not_a_number", "three GO 300 1 0", 0, 0, 0},
                    DamageCase{"negative_count", "-2 GO 300 1 0", 0, 0, 0},
                    DamageCase{"count_beyond_32_bits", "99999999999 GO 300 1 0", 0, 0, 0},
                    DamageCase{"short_file_after_entries", "3 GO 300 1 0 YES 30011 0 0", 2, 26, 2},
                    DamageCase{"short_file_inside_entry", "2 GO 300 1 0 YES 30011", 1, 22, 1},
                    DamageCase{"code_not_a_number", "2 GO 300 1 0 YES x1 0 0", 1, 17, 1},
                    DamageCase{"code_with_trailing_letters", "1 GO 300a 1 0", 0, 5, 0},
                    DamageCase{"code_beyond_16_bits", "1 GO 65536 1 0", 0, 5, 0},
                    DamageCase{"negative_code", "1 GO -300 1 0", 0, 5, 0},
                    DamageCase{"negative_argument_count", "1 GO 300 -1 0", 0, 9, 0},
                    DamageCase{"option_flag_not_a_number", "1 GO 300 1 yes", 0, 11, 0},
                    DamageCase{"option_flag_beyond_32_bits", "1 GO 300 1 4294967296", 0, 11, 0},
                    DamageCase{"word_of_31_characters", "2 GO 300 1 0 " + Long31 + " 5017 1 0", 1, 13, 1}),
    [](const testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

// 30 is the upper limit: this word is kept, while the one of 31 characters above is damage.
TEST(VocabularyParse, WordOf30CharactersIsAccepted) {
    const std::string word(30, 'W');
    const VocabularyLoad load = OVocabulary::Parse("1 " + word + " 300 0 0");
    EXPECT_FALSE(load.damage.has_value());
    EXPECT_TRUE(load.vocabulary.FindWord(word) != nullptr);
}

// 4294967295 still fits in 32 bits, so the count itself is accepted and the damage is the missing
// second entry. Storage must grow with what is read, because room for four billion entries could
// not reasonably be set aside.
TEST(VocabularyParse, HugeCountWithFewBytesDoesNotReserveTheCount) {
    const VocabularyLoad load = OVocabulary::Parse("4294967295 GO 300 1 0");
    EXPECT_EQ(load.vocabulary.Size(), 1u);
    EXPECT_TRUE(load.damage.has_value());
}

// A missing file is told apart from a damaged one by fileFound, and looking up a word in the
// resulting empty vocabulary is still allowed.
TEST(VocabularyFile, MissingFileGivesAnEmptyVocabulary) {
    const VocabularyLoad load =
        OVocabulary::LoadFile(std::filesystem::path(VNT_BINARY_DIR) / "no-such-vocab.dat");
    EXPECT_FALSE(load.fileFound);
    EXPECT_FALSE(load.damage.has_value());
    EXPECT_TRUE(load.vocabulary.Empty());
    EXPECT_FALSE(load.vocabulary.LookUpWord("GO").has_value());
}

// The index is that of the first entry not greater than the one before it: B after c gives 2. An
// equal word counts as unsorted too, so "A" followed by "a" gives 1.
TEST(VocabularyOrder, UnsortedEntryIsNamed) {
    EXPECT_EQ(OVocabulary::Parse("3 A 300 0 0 c 301 0 0 B 302 0 0").vocabulary.FirstUnsortedEntry(), 2u);
    EXPECT_EQ(OVocabulary::Parse("2 A 300 0 0 a 301 0 0").vocabulary.FirstUnsortedEntry(), 1u);
    EXPECT_FALSE(OVocabulary::Parse("3 a 300 0 0 B 301 0 0 c 302 0 0").vocabulary.FirstUnsortedEntry());
}

TEST(VocabularyOrder, UnderscoreSortsBeforeLettersAsTheLookUpExpects) {
    // '_' lies between 'Z' and 'a': folding to lower case puts it before every letter.
    const OVocabulary vocabulary = OVocabulary::Parse("2 A_B 300 0 0 AB 301 0 0").vocabulary;
    // Folded to upper case instead, 'B' (0x42) would come before '_' (0x5F) and this same pair
    // would be out of order.
    EXPECT_FALSE(vocabulary.FirstUnsortedEntry());
    EXPECT_EQ(vocabulary.LookUpWord("a_b"), 0u);
    EXPECT_EQ(vocabulary.LookUpWord("ab"), 1u);
}

} // namespace
} // namespace vnt
