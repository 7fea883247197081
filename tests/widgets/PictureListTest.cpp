/*
 * Checks a list in which each line of text carries an entry with a kind, a label and a number.
 * Adding, inserting, removing and replacing have to keep text and entry together at the same
 * index, and the mirror confirms at the end that each change in the count was reported. The rest
 * covers the choice of picture from the kind and the conversion of tab stops.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/BitmapIds.h"
#include "LineMirror.h"
#include "widgets/PictureList.h"

namespace vnt {
namespace {

class PictureListTest : public ::testing::Test {
protected:
    PictureListTest() {
        list.SetObserver(&mirror);
        list.AddEntry("uno", 124, "UNO", 1);
        // The kind of 0 is deliberate input for the picture test, which expects a default picture
        // at index 1.
        list.AddEntry("due", 0, "DUE", 2);
        list.AddEntry("tre", 126, "TRE", 3);
    }
    ~PictureListTest() override { EXPECT_EQ(mirror.Count(), list.GetCount()); }

    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (int index = 0; index < list.GetCount(); ++index)
            lines.push_back(list.GetText(index));
        return lines;
    }

    test::LineMirror mirror;
    PictureList list;
};

TEST_F(PictureListTest, EntriesTravelWithTheirLines) {
    EXPECT_EQ(Lines(), (std::vector<std::string>{"uno", "due", "tre"}));
    ASSERT_NE(list.GetEntry(2), nullptr);
    EXPECT_EQ(list.GetEntry(2)->label, "TRE");
    EXPECT_EQ(list.GetEntry(2)->kind, 126u);
    EXPECT_EQ(list.GetEntryNumber(0), 1u);

    EXPECT_TRUE(list.RemoveLine(0));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"due", "tre"}));
    EXPECT_EQ(list.GetEntryNumber(0), 2u);
    EXPECT_EQ(list.FindNumber(3), 1);
    EXPECT_EQ(list.FindNumber(1), -1);

    EXPECT_EQ(list.InsertEntry(0, "zero", OListEntry(140, "ZERO", 9)), 0);
    // An index of -1 appends, and the call returns the position actually used: 3, behind zero, due
    // and tre.
    EXPECT_EQ(list.InsertEntry(-1, "fine", OListEntry(141, "FINE", 10)), 3);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"zero", "due", "tre", "fine"}));
    EXPECT_EQ(list.GetEntry(3)->label, "FINE");
}

TEST_F(PictureListTest, ReplaceEntryChangesTheTextAndKeepsEntryAndPosition) {
    list.GetEntry(1)->label = "NUOVO";
    EXPECT_TRUE(list.ReplaceEntry(1, "nuova descrizione"));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"uno", "nuova descrizione", "tre"}));
    EXPECT_EQ(list.GetEntry(1)->label, "NUOVO");
    EXPECT_EQ(list.GetEntryNumber(1), 2u);
    // The label was edited directly through the entry pointer, which notifies nobody; the one
    // change counted comes from ReplaceEntry.
    EXPECT_EQ(mirror.Changes(), 1);
}

TEST_F(PictureListTest, IndexesOutOfRangeAreRefused) {
    for (int index : {-1, 3, 100}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(list.GetEntry(index), nullptr);
        EXPECT_FALSE(list.GetEntryNumber(index).has_value());
        EXPECT_FALSE(list.ReplaceEntry(index, "x"));
        EXPECT_FALSE(list.RemoveLine(index));
        EXPECT_EQ(list.GetText(index), "");
        // Out of range gives 0, unlike a valid line of kind 0, which gives the default picture.
        EXPECT_EQ(list.PictureOf(index), 0u);
    }
    EXPECT_EQ(list.GetCount(), 3);
}

TEST_F(PictureListTest, ResetContentEmptiesTheList) {
    list.ResetContent();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.AddEntry("dopo", 1, "", 1), 0);
}

TEST_F(PictureListTest, PictureIsTheKindAndKindZeroShowsTheDefaultEntry) {
    EXPECT_EQ(list.PictureOf(0), 124u);
    EXPECT_EQ(list.PictureOf(1), bitmaps::DefaultEntry);
    EXPECT_EQ(list.PictureOf(2), 126u);
    EXPECT_EQ(PictureList::PictureForKind(0), 101u);
    EXPECT_EQ(PictureList::PictureForKind(165), 165u);
}

TEST_F(PictureListTest, TabStopsAreKeptInPixelsWithIntegerDivision) {
    struct Case {
        std::vector<int> units;
        int baseUnitX;
        std::vector<int> pixels;
    };
    // Pixels are units * baseUnitX / 4, multiplied first and then cut down: 46 * 7 = 322, and 322
    // / 4 gives 80. Dividing first would give 11 * 7 = 77.
    const Case cases[] = {
        {{62, 86}, 8, {124, 172}},
        {{62, 86}, 6, {93, 129}},
        {{46, 70, 95}, 7, {80, 122, 166}},
        {{80}, 5, {100}},
        {{}, 8, {}},
    };
    for (const Case& c : cases) {
        // Each call replaces the stops of the case before, so the last case must leave none.
        list.SetTabStops(c.units, c.baseUnitX);
        EXPECT_EQ(list.TabStops(), c.pixels) << "bx " << c.baseUnitX;
    }
}

} // namespace
} // namespace vnt
