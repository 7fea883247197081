/*
 * Keeps two views of the same outline: a tree of nodes below a hidden root, and a flat list of the
 * lines currently listed. A line stores only its text and the node's number, so lines lead to
 * nodes through FindByNumber and nodes lead to lines through FindIndex. New nodes get their parent
 * from m_path, which holds the most recent node at each level. Collapsing removes descendant lines
 * but leaves the nodes in the tree, and expanding lists them again from there.
 */
#include "widgets/OutlineList.h"

#include <algorithm>

#include "platform/BitmapIds.h"

namespace vnt {
namespace {

// Folds only a to z; other bytes are compared exactly, whatever the locale.
char FoldCase(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool StartsWithFolded(std::string_view line, std::string_view prefix) {
    if (prefix.size() > line.size())
        return false;
    return std::equal(prefix.begin(), prefix.end(), line.begin(),
                      [](char a, char b) { return FoldCase(a) == FoldCase(b); });
}

} // namespace

OutlineList::OutlineList() {
    ResetTree();
}

// Replacing the root destroys the old tree, so each raw pointer into it is reset here as well. The
// root must sit at m_path[0] before the first Insert, which takes it as the parent of level 1.
void OutlineList::ResetTree() {
    m_root = std::make_unique<COutlineItem>("ROOT", bitmaps::DefaultEntry, 0);
    m_root->SetLevel(0);
    m_path.assign(1, m_root.get());
    m_depth = 0;
    m_last = nullptr;
    m_beforeLast = nullptr;
}

COutlineItem* OutlineList::Insert(int afterIndex, std::string text, std::uint32_t picture, int level,
                                  std::uint32_t number, std::string countText) {
    // With m_depth at 0 a requested level of 5 becomes 1; after a level-1 node it becomes 2. This
    // keeps m_path[level - 1] filled.
    level = std::clamp(level, 1, m_depth + 1);
    auto node = std::make_unique<COutlineItem>(std::move(text), picture, number, std::move(countText));
    node->SetLevel(level);

    // The path below the new level belongs to a subtree that is now closed.
    // Last-child flags are kept by AddChild from the parent's own children, so
    // a stale path entry can never mark a node that has later siblings.
    for (int deeper = level + 1; deeper < static_cast<int>(m_path.size()); ++deeper)
        m_path[static_cast<std::size_t>(deeper)] = nullptr;
    COutlineItem* parent = m_path[static_cast<std::size_t>(level - 1)];
    COutlineItem* added = parent->AddChild(std::move(node));
    added->SetCollapsed(false);

    if (static_cast<int>(m_path.size()) <= level)
        m_path.resize(static_cast<std::size_t>(level) + 1, nullptr);
    m_path[static_cast<std::size_t>(level)] = added;
    m_depth = level;
    m_beforeLast = m_last;
    m_last = added;

    if (afterIndex < 0) {
        m_lines.Insert(-1, added->Text(), added->Number());
    } else if (parent == m_root.get()) {
        // No parent line to list again: the line goes where it was asked for.
        m_lines.Insert(afterIndex + 1, added->Text(), added->Number());
    } else {
        // Listing the parent's subtree again puts the new line in its place;
        // a parent that is itself hidden (or collapsed) keeps it hidden.
        const int parentIndex = FindIndex(parent->Text(), parent->Number());
        // The first Toggle flips the parent and the second restores its state, so an expanded
        // parent ends with its lines removed and listed afresh, the new one included.
        // ListDescendants clears the collapsed flags on the way, so collapsed nodes below the
        // parent come out open.
        if (parentIndex >= 0) {
            Toggle(parentIndex);
            Toggle(parentIndex);
        }
    }
    return added;
}

COutlineItem* OutlineList::InsertChild(std::uint32_t parentNumber, std::string text, std::uint32_t picture,
                                       std::uint32_t number, std::string countText) {
    COutlineItem* parent = FindByNumber(parentNumber);
    if (!parent)
        return Insert(-1, std::move(text), picture, 1, number, std::move(countText));

    // Rebuilds the path as if the parent had just been inserted. For a parent at level 2 it holds
    // root, level-1 ancestor and parent, and m_depth is 2, so level 3 passes the clamp in Insert.
    const int parentLevel = parent->Level();
    m_path.assign(static_cast<std::size_t>(parentLevel) + 1, nullptr);
    for (COutlineItem* item = parent; item; item = item->Parent())
        m_path[static_cast<std::size_t>(item->Level())] = item;
    m_depth = parentLevel;
    // Any index but -1 makes Insert list the parent's subtree again, whether
    // the parent's own line is shown or not.
    const int parentIndex = FindIndex(parent->Text(), parent->Number());
    return Insert(std::max(parentIndex, 0), std::move(text), picture, parentLevel + 1, number,
                  std::move(countText));
}

COutlineItem* OutlineList::FindByNumber(std::uint32_t number) const {
    for (const auto& child : m_root->Children())
        if (COutlineItem* found =
                child->FindFirst([number](const COutlineItem& item) { return item.Number() == number; }))
            return found;
    return nullptr;
}

COutlineItem* OutlineList::GetItem(int index) const {
    if (!m_lines.Has(index))
        return nullptr;
    return FindByNumber(m_lines.At(index));
}

// Both number and text prefix must match: "Lobby" finds "LOBBY 2" if the number agrees. An empty
// text matches on the number alone, and the first matching line wins.
int OutlineList::FindIndex(std::string_view text, std::uint32_t number) const {
    for (int index = 0; index < m_lines.Count(); ++index)
        if (m_lines.At(index) == number && StartsWithFolded(m_lines.Text(index), text))
            return index;
    return -1;
}

void OutlineList::Toggle(int index) {
    COutlineItem* node = GetItem(index);
    if (!node || node->IsLeaf())
        return;
    // The flag changes before Replace reports the line, because Row picks the picture from it and
    // a view may read the row during that report.
    if (node->IsCollapsed()) {
        node->SetCollapsed(false);
        m_lines.Replace(index, node->Text(), node->Number());
        ListDescendants(*node, index + 1);
        return;
    }
    node->SetCollapsed(true);
    RemoveDescendantLines(*node);
    // The node's own line is rewritten in place (same text and item data), so
    // a view keeps it selected.
    const int own = FindIndex(node->Text(), node->Number());
    if (own >= 0)
        m_lines.Replace(own, node->Text(), node->Number());
}

// Inserts in depth-first order and returns the index after the last line added. Starting at 4 with
// children A (which has a child A1) and B, the lines land at 4, 5 and 6 and the result is 7. Each
// node listed is also marked expanded.
int OutlineList::ListDescendants(COutlineItem& node, int index) {
    for (const auto& child : node.Children()) {
        child->SetCollapsed(false);
        index = m_lines.Insert(index, child->Text(), child->Number()) + 1;
        index = ListDescendants(*child, index);
    }
    return index;
}

// Looks each line up afresh because earlier removals shift the indexes. Descendants already hidden
// give -1 and are skipped, but the walk still goes below them.
void OutlineList::RemoveDescendantLines(const COutlineItem& node) {
    for (const auto& child : node.Children()) {
        const int index = FindIndex(child->Text(), child->Number());
        if (index >= 0)
            m_lines.Remove(index);
        RemoveDescendantLines(*child);
    }
}

// The lines go first, so no line is left when the nodes they refer to are destroyed. Node pointers
// handed out earlier are invalid afterwards.
void OutlineList::Clear() {
    m_lines.Clear();
    ResetTree();
}

std::string OutlineList::GetText(int index) const {
    return m_lines.Has(index) ? m_lines.Text(index) : std::string();
}

std::optional<std::uint32_t> OutlineList::GetItemData(int index) const {
    if (!m_lines.Has(index))
        return std::nullopt;
    return m_lines.At(index);
}

std::optional<OutlineRow> OutlineList::Row(int index) const {
    if (!m_lines.Has(index))
        return std::nullopt;
    OutlineRow row;
    row.text = m_lines.Text(index);
    const COutlineItem* node = GetItem(index);
    if (!node)
        return row;

    // Ancestors are stored by level so that the columns can be filled left to right. A level-4
    // node gets columns for its level-2 and level-3 ancestors, a vertical line where that ancestor
    // has later siblings and a blank otherwise, then its own branch glyph.
    const int level = node->Level();
    std::vector<const COutlineItem*> ancestors(static_cast<std::size_t>(std::max(level, 1)), nullptr);
    for (const COutlineItem* item = node->Parent(); item && item->Level() > 0; item = item->Parent())
        if (item->Level() < level)
            ancestors[static_cast<std::size_t>(item->Level())] = item;
    for (int column = 2; column < level; ++column) {
        const COutlineItem* ancestor = ancestors[static_cast<std::size_t>(column)];
        row.columns.push_back(ancestor && !ancestor->IsLastChild() ? bitmaps::OutlineVerticalLine : 0);
    }
    if (level >= 2)
        row.columns.push_back(node->IsLastChild() ? bitmaps::OutlineLastBranch : bitmaps::OutlineBranch);
    row.picture = node->IsCollapsed() ? bitmaps::FolderClosed : node->Picture();
    return row;
}

} // namespace vnt
