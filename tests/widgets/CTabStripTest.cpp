/*
 * Checks the geometry, hit testing, mnemonics and selection of a tab strip through plain calls,
 * with no window involved. Most tests start from the same four tabs of width 100, so their
 * expected coordinates and indexes depend on that order.
 */
#include <gtest/gtest.h>

#include "widgets/CTabStrip.h"

namespace vnt {
namespace {

CTabStrip ForumTabs() {
    CTabStrip strip;
    for (const char* caption : {"&Generale", "&File", "&Documenti", "&Messaggi"})
        strip.Add(caption, 100);
    return strip;
}

TEST(CTabStripTest, FourTabsOfWidthHundredLieSideBySide) {
    const CTabStrip strip = ForumTabs();
    // Each tab starts at the right edge of the one before: the left edge of tab i is 7 + 100 * i,
    // so tab 2 spans 207 to 307.
    const TabRect expected[] = {{7, 7, 107, 26}, {107, 7, 207, 26}, {207, 7, 307, 26}, {307, 7, 407, 26}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(strip.TabRectangle(i), expected[i]) << i;
    EXPECT_EQ(strip.CaptionRectangle(1), (TabRect{107, 9, 207, 26}));
    // The page keeps 12 pixels free at the left, right and bottom: 500 - 12 = 488 and 300 - 12 =
    // 288.
    EXPECT_EQ(CTabStrip::PageRectangle(500, 300), (TabRect{12, 31, 488, 288}));
}

TEST(CTabStripTest, ClicksHitTheTabUnderThem) {
    CTabStrip strip = ForumTabs();
    struct Case {
        const char* name;
        int x, y;
        std::optional<int> tab;
    };
    // Left and top edges count as inside, right and bottom edges as outside. So x = 107 belongs to
    // tab 1, and y = 26 misses the row.
    const Case cases[] = {
        {"second-tab", 150, 10, 1},
        {"left-edge-of-first", 7, 7, 0},
        {"boundary-belongs-to-right-tab", 107, 20, 1},
        {"last-pixel-row", 400, 25, 3},
        {"below-the-row", 150, 26, std::nullopt},
        {"right-of-last-tab", 450, 10, std::nullopt},
        {"in-the-margin", 3, 10, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(strip.HitTest(c.x, c.y), c.tab) << c.name;

    strip.SetEnabled(1, false);
    EXPECT_EQ(strip.HitTest(150, 10), std::nullopt) << "a disabled tab cannot be chosen";
}

TEST(CTabStripTest, MnemonicIsTheLetterAfterTheFirstAmpersand) {
    struct Case {
        const char* caption;
        char mnemonic;
    };
    // The result is in upper case whatever the caption has. An ampersand with nothing after it
    // gives 0, and later ampersands are ignored.
    const Case cases[] = {
        {"&Generale", 'G'}, {"&messaggi", 'M'}, {"Do&cumenti", 'C'}, {"Fine&", 0}, {"Nessuna", 0}, {"", 0},
        {"a&b&c", 'B'},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MnemonicOf(c.caption), c.mnemonic) << c.caption;
}

TEST(CTabStripTest, AltLetterFindsTheFirstEnabledTab) {
    CTabStrip strip = ForumTabs();
    strip.Add("&Mostra", 100);
    EXPECT_EQ(strip.FindMnemonic('M'), 3);
    EXPECT_EQ(strip.FindMnemonic('m'), 3);
    EXPECT_EQ(strip.FindMnemonic('Z'), std::nullopt);
    strip.SetEnabled(3, false);
    // Tabs 3 and 4 share the letter M; disabling the first lets the search go on to the second.
    EXPECT_EQ(strip.FindMnemonic('M'), 4);
    // 0 is what MnemonicOf gives for a caption without a mnemonic, so it must not match as a
    // letter.
    EXPECT_EQ(strip.FindMnemonic(0), std::nullopt);
}

TEST(CTabStripTest, SelectReportsOnlyRealChanges) {
    CTabStrip strip = ForumTabs();
    EXPECT_EQ(strip.Current(), -1);

    auto first = strip.Select(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->previous, std::nullopt);
    EXPECT_EQ(first->current, 0);

    EXPECT_FALSE(strip.Select(0)) << "the tab in front again";
    // With four tabs, 4 is one past the end. A refused index leaves the current tab as it was.
    EXPECT_FALSE(strip.Select(4));
    EXPECT_FALSE(strip.Select(-1));
    EXPECT_EQ(strip.Current(), 0);

    auto next = strip.Select(3);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->previous, 0);
    EXPECT_EQ(strip.Current(), 3);
}

} // namespace
} // namespace vnt
