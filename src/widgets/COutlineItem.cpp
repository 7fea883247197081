/*
 * Keeps an outline tree linked while items are added and detached. Parents own their children,
 * children point back to their parent, and both operations move the last-child flag to the item
 * now at the end.
 */
#include "widgets/COutlineItem.h"

#include <algorithm>

namespace vnt {

COutlineItem::COutlineItem(std::string text, std::uint32_t picture, std::uint32_t number,
                           std::string countText)
    : OListEntry(picture, std::move(text), number), m_countText(std::move(countText)) {}

COutlineItem* COutlineItem::AddChild(std::unique_ptr<COutlineItem> child) {
    if (!child)
        return nullptr;
    if (!m_children.empty())
        m_children.back()->m_lastChild = false;
    // Only the parent and the flag are set here; the level stays as the caller left it.
    child->m_parent = this;
    child->m_lastChild = true;
    m_children.push_back(std::move(child));
    return m_children.back().get();
}

std::unique_ptr<COutlineItem> COutlineItem::RemoveAll() {
    // Descendants are deleted even when the item has no parent and none is returned.
    m_children.clear();
    if (!m_parent)
        return nullptr;
    auto& siblings = m_parent->m_children;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& item) { return item.get() == this; });
    if (it == siblings.end())
        return nullptr;
    // Ownership is taken before the erase, which would otherwise destroy this very item while its
    // method runs.
    std::unique_ptr<COutlineItem> self = std::move(*it);
    const bool wasLast = std::next(it) == siblings.end();
    siblings.erase(it);
    // The sibling before takes over the last-child glyph.
    if (wasLast && !siblings.empty())
        siblings.back()->m_lastChild = true;
    m_parent = nullptr;
    m_lastChild = false;
    return self;
}

} // namespace vnt
