#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "widgets/COutlineItem.h"
#include "widgets/ObservedLines.h"
#include "widgets/OutlineRow.h"

namespace vnt {

// The tree and the lines of an outline list box: every node below a "ROOT"
// item, one line per listed node (its text, with the node's number as item
// data), collapsing and expanding of subtrees. Numbers should be unique in
// one list; lookups give the first node in depth-first order.
class OutlineList {
public:
    OutlineList();

    void SetObserver(LineListObserver* observer) { m_lines.SetObserver(observer); }

    // Adds a node at level (at least 1, at most one deeper than the node
    // inserted last) below the last node inserted one level up. After index
    // -1 appends its line; otherwise the parent's subtree is listed again.
    COutlineItem* Insert(int afterIndex, std::string text, std::uint32_t picture, int level,
                         std::uint32_t number, std::string countText = {});
    // Adds a node as the last child of the node with parentNumber. With no
    // such node the line is not lost: it becomes a level-1 node at the end.
    COutlineItem* InsertChild(std::uint32_t parentNumber, std::string text, std::uint32_t picture,
                              std::uint32_t number, std::string countText = {});

    // Below the root only: the root is not a line and must not answer for number 0.
    COutlineItem* FindByNumber(std::uint32_t number) const;
    COutlineItem* GetItem(int index) const;
    // The line whose text starts with text (letter case aside) and whose item data is number, or -1.
    int FindIndex(std::string_view text, std::uint32_t number) const;
    // Collapses an expanded node or expands a collapsed one; a leaf or an index out of range is left alone.
    void Toggle(int index);
    // Empties the lines and the tree and starts again with a new root.
    void Clear();

    int GetCount() const { return m_lines.Count(); }
    std::string GetText(int index) const;
    std::optional<std::uint32_t> GetItemData(int index) const;

    // The glyph columns, picture and text that line index shows; none out of range.
    std::optional<OutlineRow> Row(int index) const;

    const COutlineItem& Root() const { return *m_root; }
    int Depth() const { return m_depth; }
    const COutlineItem* LastInserted() const { return m_last; }
    const COutlineItem* InsertedBeforeLast() const { return m_beforeLast; }

private:
    void ResetTree();
    void RemoveDescendantLines(const COutlineItem& node);
    int ListDescendants(COutlineItem& node, int index);

    std::unique_ptr<COutlineItem> m_root;
    std::vector<COutlineItem*> m_path;
    int m_depth = 0;
    COutlineItem* m_last = nullptr;
    COutlineItem* m_beforeLast = nullptr;
    ObservedLines<std::uint32_t> m_lines;
};

} // namespace vnt
