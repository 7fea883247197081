#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "widgets/OListEntry.h"

namespace vnt {

// A node of an outline tree: a list entry (picture number = kind, text =
// label, number) that owns its children in insertion order and knows its
// parent, its level (the root has 0) and whether it is its parent's last child.
class COutlineItem : public OListEntry {
public:
    COutlineItem() = default;
    COutlineItem(std::string text, std::uint32_t picture, std::uint32_t number, std::string countText = {});
    COutlineItem(const COutlineItem&) = delete;
    COutlineItem& operator=(const COutlineItem&) = delete;

    std::uint32_t Picture() const { return kind; }
    void SetPicture(std::uint32_t picture) { kind = picture; }
    const std::string& Text() const { return label; }
    void SetText(std::string text) { label = std::move(text); }
    std::uint32_t Number() const { return number; }
    void SetNumber(std::uint32_t value) { number = value; }
    const std::string& CountText() const { return m_countText; }
    void SetCountText(std::string text) { m_countText = std::move(text); }

    COutlineItem* Parent() const { return m_parent; }
    const std::vector<std::unique_ptr<COutlineItem>>& Children() const { return m_children; }
    bool IsLeaf() const { return m_children.empty(); }

    int Level() const { return m_level; }
    void SetLevel(int level) { m_level = level; }
    bool IsLastChild() const { return m_lastChild; }
    void SetLastChild(bool last) { m_lastChild = last; }
    bool IsExpanded() const { return m_expanded; }
    void SetExpanded(bool expanded) { m_expanded = expanded; }
    bool IsCollapsed() const { return m_collapsed; }
    void SetCollapsed(bool collapsed) { m_collapsed = collapsed; }
    std::uint32_t Extra() const { return m_extra; }
    void SetExtra(std::uint32_t extra) { m_extra = extra; }

    // Appends the child, which becomes the last child (the previous one loses
    // the flag); gives the child, now owned by this item.
    COutlineItem* AddChild(std::unique_ptr<COutlineItem> child);

    // Deletes all descendants and detaches the item from its parent; the
    // caller gets the item back (empty when it had no parent).
    std::unique_ptr<COutlineItem> RemoveAll();

    // The first item, depth first and this item before its children, for
    // which test holds; none when no item does.
    template <class Test> COutlineItem* FindFirst(const Test& test) {
        if (test(*this))
            return this;
        for (const auto& child : m_children)
            if (COutlineItem* found = child->FindFirst(test))
                return found;
        return nullptr;
    }

    // The item's textual dump for diagnostics.
    std::string Dump() const { return "Outline Item : " + m_countText; }

private:
    std::vector<std::unique_ptr<COutlineItem>> m_children;
    COutlineItem* m_parent = nullptr;
    std::string m_countText;
    int m_level = 0;
    bool m_lastChild = false;
    bool m_expanded = true;
    bool m_collapsed = false;
    std::uint32_t m_extra = 0;
};

} // namespace vnt
