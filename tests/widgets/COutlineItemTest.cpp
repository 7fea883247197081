/*
 * Builds small trees of outline items and checks their links, their last-child flags, removal and
 * searching. Parents own their children through unique_ptr, while AddChild hands back a plain
 * pointer for further use. The flag has to follow each addition and removal among siblings.
 */
#include <gtest/gtest.h>

#include <memory>

#include "widgets/COutlineItem.h"

namespace vnt {
namespace {

std::unique_ptr<COutlineItem> Item(const char* text, std::uint32_t number) {
    return std::make_unique<COutlineItem>(text, 126, number);
}

TEST(COutlineItemTest, NewItemIsAnExpandedLeafThatIsNotLast) {
    COutlineItem item("Testo", 126, 5, "3");
    EXPECT_EQ(item.Text(), "Testo");
    EXPECT_EQ(item.Picture(), 126u);
    EXPECT_EQ(item.Number(), 5u);
    EXPECT_EQ(item.label, "Testo") << "the list entry's label is the text";
    EXPECT_TRUE(item.IsLeaf());
    EXPECT_TRUE(item.IsExpanded());
    EXPECT_FALSE(item.IsCollapsed());
    EXPECT_FALSE(item.IsLastChild());
    EXPECT_EQ(item.Parent(), nullptr);
    EXPECT_EQ(item.Dump(), "Outline Item : 3");
}

TEST(COutlineItemTest, AddChildMovesTheLastChildFlag) {
    COutlineItem parent("P", 101, 1);
    COutlineItem* first = parent.AddChild(Item("a", 2));
    EXPECT_TRUE(first->IsLastChild());
    COutlineItem* second = parent.AddChild(Item("b", 3));
    EXPECT_FALSE(first->IsLastChild());
    EXPECT_TRUE(second->IsLastChild());
    EXPECT_EQ(second->Parent(), &parent);
    EXPECT_FALSE(parent.IsLeaf());
    // A null child is refused without touching the list of children, so the count below is still
    // two.
    EXPECT_EQ(parent.AddChild(nullptr), nullptr);
    EXPECT_EQ(parent.Children().size(), 2u);
}

TEST(COutlineItemTest, RemoveAllDropsDescendantsAndDetachesFromTheParent) {
    COutlineItem parent("P", 101, 1);
    COutlineItem* first = parent.AddChild(Item("a", 2));
    COutlineItem* second = parent.AddChild(Item("b", 3));
    // AddChild returns the new child, not the parent, so the chained call makes b1x a grandchild
    // of b.
    second->AddChild(Item("b1", 4))->AddChild(Item("b1x", 5));

    // Ownership passes from the parent to the returned pointer, which is why second can still be
    // compared and inspected afterwards.
    std::unique_ptr<COutlineItem> detached = second->RemoveAll();
    ASSERT_EQ(detached.get(), second);
    EXPECT_TRUE(detached->IsLeaf());
    EXPECT_EQ(detached->Parent(), nullptr);
    ASSERT_EQ(parent.Children().size(), 1u);
    EXPECT_TRUE(first->IsLastChild()) << "the sibling before becomes the last child";
    EXPECT_EQ(parent.FindFirst([](const COutlineItem& item) { return item.Number() == 4; }), nullptr);

    COutlineItem orphan("O", 101, 9);
    orphan.AddChild(Item("o1", 10));
    // Without a parent there is no owner to take the item from, so the result is null, yet the
    // descendants are dropped all the same.
    EXPECT_EQ(orphan.RemoveAll(), nullptr);
    EXPECT_TRUE(orphan.IsLeaf());
}

TEST(COutlineItemTest, FindFirstGoesDepthFirstWithTheItemItselfFirst) {
    COutlineItem root("R", 101, 7);
    COutlineItem* a = root.AddChild(Item("a", 1));
    a->AddChild(Item("a1", 7));
    root.AddChild(Item("b", 7));
    auto seven = [](const COutlineItem& item) { return item.Number() == 7; };
    EXPECT_EQ(root.FindFirst(seven), &root);
    // The search starts at a, whose number is 1, and goes down to a1 before any sibling of a could
    // be considered.
    EXPECT_EQ(a->FindFirst(seven)->Text(), "a1");
    auto text = [](const COutlineItem& item) { return item.Text() == "b"; };
    EXPECT_EQ(root.FindFirst(text)->Number(), 7u);
    EXPECT_EQ(root.FindFirst([](const COutlineItem&) { return false; }), nullptr);
}

} // namespace
} // namespace vnt
