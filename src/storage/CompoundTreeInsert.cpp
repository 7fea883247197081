// Adding a child to a storage's red-black tree in place, so a commit after a
// create rewrites only the few directory sectors whose entries moved. A tree
// read from another writer is first checked (ordered, no red under red, one
// black height); one that fails is rebuilt whole at the next commit instead.

#include "storage/CompoundFile.h"
#include "storage/CompoundFormat.h"

namespace vnt {

using namespace compound;

bool CompoundFile::TreeIsRedBlack(ElementId storage) const {
    const Entry& parent = m_entries[storage];
    const std::vector<ElementId> order = ChildrenInTreeOrder(storage);
    if (order.size() != parent.children.size())
        return false;
    for (std::size_t i = 1; i < order.size(); ++i) {
        if (CompareElementNames(m_entries[order[i - 1]].name, m_entries[order[i]].name) >= 0)
            return false;
    }
    // Black heights bottom up, with a stack of our own (the tree may be deep).
    const auto red = [&](ElementId id) { return id != NoStream && m_entries[id].color == Red; };
    std::vector<int> height(m_entries.size(), 0);
    const auto heightOf = [&](ElementId id) { return id == NoStream ? 1 : height[id]; };
    std::vector<std::pair<ElementId, bool>> pending{{parent.child, false}};
    while (!pending.empty()) {
        const auto [id, childrenDone] = pending.back();
        pending.pop_back();
        if (id == NoStream)
            continue;
        const Entry& node = m_entries[id];
        if (!childrenDone) {
            pending.emplace_back(id, true);
            pending.emplace_back(node.left, false);
            pending.emplace_back(node.right, false);
            continue;
        }
        if (heightOf(node.left) != heightOf(node.right) || (red(id) && (red(node.left) || red(node.right))))
            return false;
        height[id] = heightOf(node.left) + (red(id) ? 0 : 1);
    }
    return true;
}

void CompoundFile::InsertIntoTree(ElementId storage, ElementId id) {
    Entry& parent = m_entries[storage];
    if (!parent.treeChecked) {
        parent.treeChecked = true;
        if (!TreeIsRedBlack(storage)) {
            parent.treeChanged = true;
            return;
        }
    }
    // The new child goes in as a red leaf, then the colours are mended upwards.
    Entry& node = m_entries[id];
    node.left = node.right = NoStream;
    node.color = Red;
    std::vector<ElementId> path; // the new node's ancestors, root first
    for (ElementId at = parent.child; at != NoStream;) {
        path.push_back(at);
        at =
            CompareElementNames(node.name, m_entries[at].name) < 0 ? m_entries[at].left : m_entries[at].right;
    }
    if (path.empty()) {
        parent.child = id;
        node.color = Black;
        return;
    }
    // A red root (some writers leave one) is made black: every path gains one black node.
    m_entries[path.front()].color = Black;
    Entry& leafParent = m_entries[path.back()];
    (CompareElementNames(node.name, leafParent.name) < 0 ? leafParent.left : leafParent.right) = id;

    const auto replaceChild = [&](std::size_t depth, ElementId from, ElementId to) {
        if (depth == 0) {
            parent.child = to;
            return;
        }
        Entry& above = m_entries[path[depth - 1]];
        (above.left == from ? above.left : above.right) = to;
    };
    const auto rotate = [&](ElementId top, bool toLeft) {
        Entry& t = m_entries[top];
        const ElementId up = toLeft ? t.right : t.left;
        Entry& u = m_entries[up];
        if (toLeft) {
            t.right = u.left;
            u.left = top;
        } else {
            t.left = u.right;
            u.right = top;
        }
        return up;
    };

    ElementId x = id;
    while (path.size() >= 2 && m_entries[path.back()].color == Red) {
        ElementId p = path.back();
        const ElementId g = path[path.size() - 2];
        const bool parentIsLeft = m_entries[g].left == p;
        const ElementId uncle = parentIsLeft ? m_entries[g].right : m_entries[g].left;
        if (uncle != NoStream && m_entries[uncle].color == Red) {
            m_entries[p].color = Black;
            m_entries[uncle].color = Black;
            m_entries[g].color = Red;
            x = g;
            path.resize(path.size() - 2);
            continue;
        }
        // x on the inner side: turn it to the outer side first.
        if ((parentIsLeft ? m_entries[p].right : m_entries[p].left) == x) {
            const ElementId turned = rotate(p, parentIsLeft);
            (parentIsLeft ? m_entries[g].left : m_entries[g].right) = turned;
            x = p;
            p = turned;
        }
        m_entries[p].color = Black;
        m_entries[g].color = Red;
        replaceChild(path.size() - 2, g, rotate(g, !parentIsLeft));
        break;
    }
    m_entries[parent.child].color = Black;
}

} // namespace vnt
