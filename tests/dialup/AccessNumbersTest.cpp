/*
 * Checks the list of access numbers from two sides: the loader that reads or creates the profile
 * file, and the parser that splits one line of the list into prefix, number and PAP mark. The file
 * tests work in a fresh temporary folder and read the result back through ProfileFile, so they see
 * what was really stored. The parser tests need no file and run over the built-in list and a table
 * of texts.
 */
#include "dialup/AccessNumbers.h"

#include <gtest/gtest.h>

#include "platform/ProfileFile.h"
#include "support/TempDirectory.h"

namespace vnt::test {
namespace {

TEST(AccessNumbersTest, AMissingFileIsCreatedFromTheBuiltInListPhoneOneFirst) {
    TempDirectory dir;
    const std::filesystem::path path = dir.File(AccessNumberFileName);
    const std::vector<std::string> nodes = LoadAccessNumbers(path);

    ASSERT_EQ(nodes.size(), 18u);
    EXPECT_EQ(nodes.front(), BuiltInAccessNumbers().front());
    // Opened only after the load, so the keys found here are the ones the load wrote. List
    // position i belongs to key PHONE(i+1): nodes[0] is PHONE1 and nodes[17] is PHONE18.
    ProfileFile file(path);
    const std::vector<std::string> keys = file.KeyNames(AccessNumberSection);
    ASSERT_EQ(keys.size(), 18u);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i], "PHONE" + std::to_string(i + 1));
        EXPECT_EQ(file.GetString(AccessNumberSection, keys[i]), nodes[i]);
    }
    // Read again, the file gives the same list.
    EXPECT_EQ(LoadAccessNumbers(path), nodes);
}

TEST(AccessNumbersTest, AnExistingFileIsReadInItsOwnOrderAndNeverReplaced) {
    TempDirectory dir;
    const std::filesystem::path path = dir.File(AccessNumberFileName);
    // PHONE2 stands before PHONE1 and the numbering has gaps, so neither sorting the keys nor
    // counting up from 1 would give the expected list. The empty PHONE1 is not dropped: it yields
    // the default number in its place.
    dir.Write(AccessNumberFileName,
              "[VNTPHONES]\nPHONE2=06,111 (Roma)\nPHONE1=\nPHONE7=0461,222 (Trento) PAP\n");
    const std::vector<std::string> nodes = LoadAccessNumbers(path);
    EXPECT_EQ(nodes,
              (std::vector<std::string>{"06,111 (Roma)", DefaultAccessNumber(), "0461,222 (Trento) PAP"}));
    // Still three keys, so loading did not fill the file up to the built-in 18.
    EXPECT_EQ(ProfileFile(path).KeyNames(AccessNumberSection).size(), 3u);
}

TEST(AccessNumbersTest, BuiltInNodesAreWellFormedAndSomeNeedPap) {
    int pap = 0;
    for (const char* text : BuiltInAccessNumbers()) {
        const AccessNode node = ParseAccessNode(text);
        EXPECT_FALSE(node.prefix.empty()) << text;
        EXPECT_FALSE(node.number.empty()) << text;
        EXPECT_EQ(node.number.find_first_not_of("0123456789"), std::string::npos) << text;
        pap += node.pap ? 1 : 0;
    }
    EXPECT_GT(pap, 0);
    EXPECT_LT(pap, 18);
    EXPECT_EQ(DefaultAccessNumber(), "02,40401000");
}

TEST(AccessNumbersTest, NodesSplitIntoPrefixNumberAndMark) {
    struct Case {
        const char* name;
        const char* text;
        const char* shown;
        const char* prefix;
        const char* number;
        bool pap;
    };
    // Only the first comma splits, so "02,12,34 (X)" gives prefix "02" and number "12,34". Without
    // a comma the leading digits are all number. The mark is cut from the shown text, which leaves
    // a bare "PAP" with three empty strings and pap set.
    const Case cases[] = {
        {"plain", "02,123456 (Milano)", "02,123456 (Milano)", "02", "123456", false},
        {"marked", "06,777888 (Roma) PAP", "06,777888 (Roma)", "06", "777888", true},
        {"no-prefix", "4040 (Centro)", "4040 (Centro)", "", "4040", false},
        {"no-name", "055,2870700", "055,2870700", "055", "2870700", false},
        {"second-comma-stays", "02,12,34 (X)", "02,12,34 (X)", "02", "12,34", false},
        {"empty", "", "", "", "", false},
        {"only-mark", "PAP", "", "", "", true},
    };
    for (const Case& c : cases) {
        const AccessNode node = ParseAccessNode(c.text);
        EXPECT_EQ(node.text, c.shown) << c.name;
        EXPECT_EQ(node.prefix, c.prefix) << c.name;
        EXPECT_EQ(node.number, c.number) << c.name;
        EXPECT_EQ(node.pap, c.pap) << c.name;
    }
}

} // namespace
} // namespace vnt::test
