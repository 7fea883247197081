/*
 * Checks an outline list that keeps a tree of items and, beside it, the flat run of lines that a
 * view shows. Nodes enter by level with Insert or under a numbered parent with InsertChild, and
 * Toggle hides or lists the lines below a node while the tree keeps them. Numbers identify nodes
 * and indexes identify visible lines, so an index is valid only until lines are inserted or
 * removed. A mirror counts the notifications during each test, and its total must equal the list's
 * own count at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/BitmapIds.h"
#include "LineMirror.h"
#include "widgets/OutlineList.h"

namespace vnt {
namespace {

using bitmaps::FolderClosed;
using bitmaps::Message;
using bitmaps::OutlineBranch;
using bitmaps::OutlineLastBranch;
using bitmaps::OutlineVerticalLine;
using Columns = std::vector<std::uint32_t>;

// A list whose notifications are checked against its lines all along.
class OutlineListTest : public ::testing::Test {
protected:
    // The observer is attached while the list is still empty, since the mirror starts its count at
    // 0 and learns of lines only through notifications.
    OutlineListTest() { list.SetObserver(&mirror); }
    // Runs after each test body, so a change made without its notification fails the test even if
    // the body checks nothing of the kind.
    ~OutlineListTest() override { EXPECT_EQ(mirror.Count(), list.GetCount()); }

    // The texts of the lines, top to bottom.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (int index = 0; index < list.GetCount(); ++index)
            lines.push_back(list.GetText(index));
        return lines;
    }
    // Finds the first visible line with this text, so the texts in a test should differ.
    // ADD_FAILURE is used because a fatal failure cannot return from a function that has a result.
    Columns ColumnsOf(const std::string& text) const {
        for (int index = 0; index < list.GetCount(); ++index)
            if (list.GetText(index) == text)
                return list.Row(index)->columns;
        ADD_FAILURE() << "no line " << text;
        return {};
    }
    // An index of -1 appends, so the lines are A, B, C at indexes 0 to 2 with numbers 1 to 3.
    void ThreeThreads() {
        list.Insert(-1, "A", Message, 1, 1);
        list.Insert(-1, "B", Message, 1, 2);
        list.Insert(-1, "C", Message, 1, 3);
    }

    // Declared before list so that it is destroyed after it; the list holds a pointer to it.
    test::LineMirror mirror;
    OutlineList list;
};

TEST_F(OutlineListTest, ThreeLevelOneNodesGiveThreeLinesAndOnlyTheLastIsLastChild) {
    ThreeThreads();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_FALSE(list.FindByNumber(1)->IsLastChild());
    EXPECT_FALSE(list.FindByNumber(2)->IsLastChild());
    EXPECT_TRUE(list.FindByNumber(3)->IsLastChild());
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(list.GetItemData(index), static_cast<std::uint32_t>(index + 1));
        EXPECT_TRUE(list.Row(index)->columns.empty()) << "level 1 is not indented";
    }
    EXPECT_EQ(list.Root().Text(), "ROOT");
    EXPECT_EQ(list.Root().Picture(), bitmaps::DefaultEntry);
    EXPECT_EQ(list.Root().Level(), 0);
}

TEST_F(OutlineListTest, ReplyUnderTheFirstThreadShowsBelowItWithTheLastChildGlyph) {
    ThreeThreads();
    COutlineItem* reply = list.InsertChild(1, "Re: A", Message, 10);
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->Level(), 2);
    EXPECT_EQ(reply->Parent(), list.FindByNumber(1));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"A", "Re: A", "B", "C"}));
    // A row has one glyph column for each level below the first: the reply at level 2 has one,
    // while A has none.
    EXPECT_EQ(list.Row(1), (OutlineRow{{OutlineLastBranch}, Message, "Re: A"}));
    EXPECT_EQ(list.Row(0), (OutlineRow{{}, Message, "A"}));
}

// The last column tells whether the node itself has a later sibling; the columns before it tell
// the same of its ancestors.
TEST_F(OutlineListTest, EarlierSiblingsGetTheBranchGlyphAndDeeperColumnsFollowTheAncestors) {
    ThreeThreads();
    list.InsertChild(1, "r1", Message, 10);
    list.InsertChild(1, "r2", Message, 11);
    list.InsertChild(10, "r1a", Message, 12);
    list.InsertChild(11, "r2a", Message, 13);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"A", "r1", "r1a", "r2", "r2a", "B", "C"}));
    EXPECT_EQ(ColumnsOf("r1"), (Columns{OutlineBranch}));
    EXPECT_EQ(ColumnsOf("r2"), (Columns{OutlineLastBranch}));
    // r1 has a later sibling, so the line goes on past r1a; r2 is the last, so r2a's column is blank.
    EXPECT_EQ(ColumnsOf("r1a"), (Columns{OutlineVerticalLine, OutlineLastBranch}));
    EXPECT_EQ(ColumnsOf("r2a"), (Columns{0, OutlineLastBranch}));
}

TEST_F(OutlineListTest, NewThreadAfterDeepRepliesKeepsTheEarlierRepliesFlags) {
    // An older reply that got a reply of its own is still not its thread's last child.
    list.Insert(-1, "A", Message, 1, 1);
    list.InsertChild(1, "r1", Message, 10);
    list.InsertChild(1, "r2", Message, 11);
    list.InsertChild(10, "r1a", Message, 12);
    // Appending a level one node changes flags among the root's children only: A loses its flag to
    // D, while r2 keeps its own one level further down.
    list.Insert(-1, "D", Message, 1, 4);
    EXPECT_FALSE(list.FindByNumber(10)->IsLastChild());
    EXPECT_TRUE(list.FindByNumber(11)->IsLastChild());
    EXPECT_FALSE(list.FindByNumber(1)->IsLastChild());
    EXPECT_EQ(ColumnsOf("r1"), (Columns{OutlineBranch}));
    EXPECT_EQ(ColumnsOf("r1a"), (Columns{OutlineVerticalLine, OutlineLastBranch}));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"A", "r1", "r1a", "r2", "D"}));
}

TEST_F(OutlineListTest, AppendedLevelsBuildTheTreeInOrder) {
    list.Insert(-1, "A", Message, 1, 1);
    list.Insert(-1, "a1", Message, 2, 2);
    list.Insert(-1, "a1x", Message, 3, 3);
    // Going back from level 3 to level 2 attaches a2 to A, the latest node one level up, and not
    // to a1.
    list.Insert(-1, "a2", Message, 2, 4);
    list.Insert(-1, "B", Message, 1, 5);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"A", "a1", "a1x", "a2", "B"}));
    EXPECT_EQ(list.FindByNumber(3)->Parent()->Number(), 2u);
    EXPECT_EQ(list.FindByNumber(4)->Parent()->Number(), 1u);
    EXPECT_FALSE(list.FindByNumber(2)->IsLastChild());
    EXPECT_TRUE(list.FindByNumber(3)->IsLastChild());
    EXPECT_TRUE(list.FindByNumber(4)->IsLastChild());
    // Depth follows the node inserted last, here B at level 1, and not the deepest level reached,
    // which was 3.
    EXPECT_EQ(list.Depth(), 1);
    EXPECT_EQ(list.LastInserted()->Number(), 5u);
    EXPECT_EQ(list.InsertedBeforeLast()->Number(), 4u);
}

TEST_F(OutlineListTest, LevelOneNodeAfterAnIndexGoesRightAfterThatLine) {
    ThreeThreads();
    // Line order and tree order part here: the line goes in at index 1, but the node is added
    // behind C among the root's children and so takes the last-child flag.
    list.Insert(0, "A2", Message, 1, 4);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"A", "A2", "B", "C"}));
    EXPECT_TRUE(list.FindByNumber(4)->IsLastChild()) << "it is still the root's newest child";
}

TEST_F(OutlineListTest, LevelIsClampedBetweenOneAndOneDeeperThanTheLastNode) {
    struct Case {
        const char* name;
        int firstLevel;
        int secondLevel;
        int expectedSecond;
    };
    // After a first node at level 1 the deepest level allowed is 2, so 5 becomes 2. On an empty
    // list the limit is 1, so a first level of 3 becomes 1. Zero and negative levels are raised to
    // 1.
    const Case cases[] = {
        {"deeper-than-depth-plus-one", 1, 5, 2},
        {"first-node-too-deep", 3, 1, 1},
        {"level-zero", 1, 0, 1},
        {"negative-level", 1, -4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the depth back to 0; otherwise the first node of a case would be clamped against
        // the last node of the case before.
        list.Clear();
        COutlineItem* first = list.Insert(-1, "first", Message, c.firstLevel, 1);
        EXPECT_EQ(first->Level(), 1);
        COutlineItem* second = list.Insert(-1, "second", Message, c.secondLevel, 2);
        EXPECT_EQ(second->Level(), c.expectedSecond);
        // A second node at level 2 hangs under the first, one at level 1 directly under the root.
        EXPECT_EQ(second->Parent(), c.expectedSecond == 2 ? first : &list.Root());
    }
}

TEST_F(OutlineListTest, CollapseHidesDescendantsAndExpandListsThemAllAgain) {
    ThreeThreads();
    list.InsertChild(1, "r1", Message, 10);
    list.InsertChild(10, "r1a", Message, 11);
    list.InsertChild(1, "r2", Message, 12);

    list.Toggle(1); // r1 collapses first
    EXPECT_EQ(Lines(), (std::vector<std::string>{"A", "r1", "r2", "B", "C"}));
    EXPECT_EQ(list.Row(1)->picture, FolderClosed);

    list.Toggle(0);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(list.FindByNumber(1)->IsCollapsed());
    EXPECT_EQ(list.Row(0)->picture, FolderClosed);

    list.Toggle(0);
    // r1 was collapsed when A was closed, but that state is not kept: r1a is listed again and r1
    // gets its message picture back.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"A", "r1", "r1a", "r2", "B", "C"}));
    EXPECT_FALSE(list.FindByNumber(1)->IsCollapsed());
    EXPECT_FALSE(list.FindByNumber(10)->IsCollapsed()) << "descendants are listed expanded";
    EXPECT_EQ(list.Row(0)->picture, Message);
    EXPECT_EQ(list.Row(1)->picture, Message);
}

TEST_F(OutlineListTest, ToggleKeepsTheNodesOwnLineInPlace) {
    ThreeThreads();
    list.InsertChild(2, "Re: B", Message, 20);
    const int removesBefore = mirror.Removes();
    list.Toggle(1);
    list.Toggle(1);
    // The mirror counts notifications, not lines. Collapsing sends one removal and expanding none,
    // so B's own line is not taken out and put back.
    EXPECT_EQ(mirror.Removes() - removesBefore, 1) << "only the reply's line goes and comes back";
    EXPECT_EQ(Lines(), (std::vector<std::string>{"A", "B", "Re: B", "C"}));
}

TEST_F(OutlineListTest, ToggleOfALeafOrOfNoLineChangesNothing) {
    ThreeThreads();
    list.InsertChild(1, "Re: A", Message, 10);
    const int changes = mirror.Inserts() + mirror.Removes() + mirror.Changes();
    for (int index : {1, 2, -1, 4, 99})
        list.Toggle(index);
    EXPECT_EQ(mirror.Inserts() + mirror.Removes() + mirror.Changes(), changes);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"A", "Re: A", "B", "C"}));
    EXPECT_FALSE(list.FindByNumber(2)->IsCollapsed());
}

TEST_F(OutlineListTest, ReplyToACollapsedThreadStaysHiddenUntilExpanded) {
    ThreeThreads();
    list.InsertChild(1, "r1", Message, 10);
    list.Toggle(0);
    // The reply joins the tree at once, but no line is added and A stays collapsed; the next
    // expansion lists it after r1.
    list.InsertChild(1, "r2", Message, 11);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(list.FindByNumber(1)->IsCollapsed());
    list.Toggle(0);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"A", "r1", "r2", "B", "C"}));
}

TEST_F(OutlineListTest, ReplyBelowAHiddenParentIsNotAppendedAtTheEnd) {
    ThreeThreads();
    list.InsertChild(1, "r1", Message, 10);
    list.Toggle(0);
    // r1 is in the tree but has no line while A is collapsed. A failed line lookup must not reach
    // the insertion as -1, because that index means append.
    list.InsertChild(10, "r1a", Message, 11);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"A", "B", "C"}));
    list.Toggle(0);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"A", "r1", "r1a", "B", "C"}));
}

TEST_F(OutlineListTest, ReplyWhoseParentIsMissingBecomesALevelOneLineAtTheEnd) {
    ThreeThreads();
    list.InsertChild(1, "r1", Message, 10);
    // No node has the number 999, so the reply is kept as a child of the root and not dropped. It
    // also takes the last-child flag from C.
    COutlineItem* orphan = list.InsertChild(999, "orphan", Message, 50);
    ASSERT_NE(orphan, nullptr);
    EXPECT_EQ(orphan->Level(), 1);
    EXPECT_EQ(orphan->Parent(), &list.Root());
    EXPECT_EQ(Lines(), (std::vector<std::string>{"A", "r1", "B", "C", "orphan"}));
    EXPECT_FALSE(list.FindByNumber(3)->IsLastChild());
    EXPECT_TRUE(orphan->IsLastChild());
}

TEST_F(OutlineListTest, FindByNumberSearchesDepthFirstBelowTheRoot) {
    ThreeThreads();
    list.InsertChild(1, "first 7", Message, 7);
    list.Insert(-1, "second 7", Message, 1, 7);
    // Two nodes carry 7. The one under A wins because A's whole branch is searched before the
    // later level one nodes.
    EXPECT_EQ(list.FindByNumber(7)->Text(), "first 7");
    EXPECT_EQ(list.FindByNumber(3)->Text(), "C");
    EXPECT_EQ(list.FindByNumber(0), nullptr) << "the root carries 0 but is no node of the list";
    EXPECT_EQ(list.FindByNumber(4), nullptr);
    EXPECT_EQ(list.GetItem(1)->Text(), "first 7");
    // The list has five lines, so index 5 is one past the end; GetItem counts lines, unlike
    // FindByNumber.
    EXPECT_EQ(list.GetItem(5), nullptr);
    EXPECT_EQ(list.GetItem(-1), nullptr);
}

TEST_F(OutlineListTest, FindIndexNeedsTheTextAndTheNumber) {
    list.Insert(-1, "Saluti", Message, 1, 1);
    list.Insert(-1, "Saluti", Message, 1, 2);
    list.Insert(-1, "Altro", Message, 1, 3);
    struct Case {
        const char* text;
        std::uint32_t number;
        int expected;
    };
    // The given text has to be a beginning of the line's text, in any case: "Sal" finds "Saluti",
    // but "Saluti a tutti" is longer than the line and fails. The number then separates lines with
    // the same text, as in 1 at index 0 and 2 at index 1.
    const Case cases[] = {
        {"Saluti", 1, 0},  {"Saluti", 2, 1}, {"saluti", 2, 1},          {"Sal", 2, 1},
        {"Saluti", 3, -1}, {"Altro", 1, -1}, {"Saluti a tutti", 1, -1}, {"", 3, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list.FindIndex(c.text, c.number), c.expected) << c.text << " " << c.number;
}

TEST_F(OutlineListTest, ClearStartsAgainFromAFreshRoot) {
    ThreeThreads();
    list.InsertChild(1, "r1", Message, 10);
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_TRUE(list.Root().IsLeaf());
    EXPECT_EQ(list.FindByNumber(1), nullptr);
    EXPECT_EQ(list.Depth(), 0);
    // Level 2 is asked for and level 1 results, which shows that the depth was cleared along with
    // the nodes.
    EXPECT_EQ(list.Insert(-1, "again", Message, 2, 1)->Level(), 1);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"again"}));
}

TEST_F(OutlineListTest, RowsOutOfRangeAreNone) {
    ThreeThreads();
    EXPECT_FALSE(list.Row(-1).has_value());
    EXPECT_FALSE(list.Row(3).has_value());
    EXPECT_FALSE(list.GetItemData(3).has_value());
    // GetText returns a plain string, so an index out of range gives an empty text where Row and
    // GetItemData give no value.
    EXPECT_EQ(list.GetText(3), "");
}

} // namespace
} // namespace vnt
