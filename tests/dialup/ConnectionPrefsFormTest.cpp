/*
 * Checks the form behind the connection preferences, which opens from a node list, a stored access
 * number and a stored PAP choice. The PAP box follows the number: an unmarked node leaves it open
 * to change, while a marked node or an unknown number switches it on and locks it. No window or
 * file takes part; each test builds a form, changes it and reads the fields back.
 */
#include "dialup/ConnectionPrefsForm.h"

#include <gtest/gtest.h>

namespace vnt::test {
namespace {

// The tests use positions in this list as node indexes. Index 2 is the only node with the PAP
// mark.
const std::vector<std::string> Nodes{
    "02,40401000 (Milano)",
    "02,123456 (Milano Due)",
    "06,50102000 (Roma) PAP",
    "011,5620300 (Torino)",
};

TEST(ConnectionPrefsFormTest, TheNodesShowWithoutTheirMarkAndCarryIt) {
    ConnectionPrefsForm form(Nodes, "", false);
    ASSERT_EQ(form.Nodes().size(), 4u);
    EXPECT_EQ(form.Nodes()[2].text, "06,50102000 (Roma)");
    EXPECT_EQ(form.Nodes()[2].value, 1);
    EXPECT_EQ(form.Nodes()[0].value, 0);
}

TEST(ConnectionPrefsFormTest, AStoredNumberOpensSplitWithItsNodeSelected) {
    ConnectionPrefsForm form(Nodes, "02,123456", true);
    EXPECT_EQ(form.Prefix(), "02");
    EXPECT_EQ(form.Number(), "123456");
    EXPECT_EQ(form.InitialNode(), 1);
    // A node without the mark keeps the stored choice, open to change.
    EXPECT_TRUE(form.Pap());
    EXPECT_TRUE(form.PapEnabled());

    ConnectionPrefsForm unmarked(Nodes, "011,5620300", false);
    EXPECT_EQ(unmarked.InitialNode(), 3);
    EXPECT_FALSE(unmarked.Pap());
}

TEST(ConnectionPrefsFormTest, ANumberWithoutCommaHasNoPrefix) {
    ConnectionPrefsForm form(Nodes, "4040", false);
    EXPECT_EQ(form.Prefix(), "");
    EXPECT_EQ(form.Number(), "4040");
    EXPECT_EQ(form.InitialNode(), -1);
    // The stored choice was false, yet a number that matches no node forces the box on.
    EXPECT_TRUE(form.Pap());
    EXPECT_FALSE(form.PapEnabled());
}

TEST(ConnectionPrefsFormTest, TypedNumbersDecideThePapBox) {
    struct Case {
        const char* name;
        const char* number;
        bool pap;
        bool enabled;
    };
    // The form opens with prefix 06 and only the number is replaced, so "40401000" finding the
    // Milano node shows that the prefix plays no part in the match. The whole number must match:
    // "4040100" is one digit short and stays unknown, as does a number typed with its prefix.
    const Case cases[] = {
        {"unknown-number", "999999", true, false},  {"unmarked-node", "40401000", false, true},
        {"marked-node", "50102000", true, false},   {"prefix-is-not-part", "02,123456", true, false},
        {"partial-number", "4040100", true, false},
    };
    for (const Case& c : cases) {
        ConnectionPrefsForm form(Nodes, "06,50102000", true);
        form.SetNumber(c.number);
        EXPECT_EQ(form.Pap(), c.pap) << c.name;
        EXPECT_EQ(form.PapEnabled(), c.enabled) << c.name;
    }
}

TEST(ConnectionPrefsFormTest, ChoosingANodeFillsPrefixNumberAndPap) {
    ConnectionPrefsForm form(Nodes, "4040", false);
    form.SelectNode(2);
    EXPECT_EQ(form.Prefix(), "06");
    EXPECT_EQ(form.Number(), "50102000");
    EXPECT_TRUE(form.Pap());
    EXPECT_FALSE(form.PapEnabled());
    form.SetPap(false); // a disabled box cannot be cleared
    EXPECT_TRUE(form.Pap());

    form.SelectNode(3);
    EXPECT_EQ(form.Prefix(), "011");
    // Moving to an unmarked node clears the box that node 2 had forced on; from here on SetPap
    // takes effect.
    EXPECT_FALSE(form.Pap());
    EXPECT_TRUE(form.PapEnabled());
    form.SetPap(true);
    EXPECT_TRUE(form.Pap());
}

TEST(ConnectionPrefsFormTest, ConfirmingJoinsPrefixAndNumber) {
    ConnectionPrefsForm form(Nodes, "", false);
    form.SetPrefix("06");
    form.SetNumber("777888");
    EXPECT_EQ(form.Confirmed().accessNumber, "06,777888");
    EXPECT_EQ(form.Confirmed().prefix, "06");
    // 777888 is not in the list, so PAP is on although the form was opened with it off.
    EXPECT_TRUE(form.Confirmed().usePAP);

    // With an empty prefix the comma is left out too, so the result is "777888" and not ",777888".
    form.SetPrefix("");
    EXPECT_EQ(form.Confirmed().accessNumber, "777888");
    EXPECT_EQ(form.Confirmed().prefix, "");
}

} // namespace
} // namespace vnt::test
