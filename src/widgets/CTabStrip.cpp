/*
 * Computes the geometry and the selection of a row of tabs without drawing anything. Tabs lie side
 * by side from the left margin in the order they were added, and their rectangles are worked out
 * from the stored widths on each call. HitTest and FindMnemonic never give a disabled tab; the
 * index they return can be passed to Select, which records the tab in front and reports the
 * change.
 */
#include "widgets/CTabStrip.h"

namespace vnt {

namespace {

char UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

char MnemonicOf(std::string_view caption) {
    const std::size_t amp = caption.find('&');
    if (amp == std::string_view::npos || amp + 1 >= caption.size())
        return 0;
    return UpperAscii(caption[amp + 1]);
}

int CTabStrip::Add(std::string caption, int width) {
    CTabInfo tab;
    tab.width = width;
    // Must come before the caption is moved away.
    tab.mnemonic = MnemonicOf(caption);
    tab.caption = std::move(caption);
    m_tabs.push_back(std::move(tab));
    return Count() - 1;
}

void CTabStrip::SetEnabled(int index, bool enabled) {
    if (index >= 0 && index < Count())
        m_tabs[static_cast<std::size_t>(index)].enabled = enabled;
}

TabRect CTabStrip::TabRectangle(int index) const {
    int left = Margin;
    // With widths 50 and 60, tab 1 spans 57 to 117 across and 7 to 26 down; an index out of range
    // throws in Tab.
    for (int i = 0; i < index && i < Count(); ++i)
        left += m_tabs[static_cast<std::size_t>(i)].width;
    return {left, Margin, left + Tab(index).width, Margin + TabHeight};
}

TabRect CTabStrip::CaptionRectangle(int index) const {
    TabRect rect = TabRectangle(index);
    rect.top = Margin + 2;
    return rect;
}

TabRect CTabStrip::PageRectangle(int clientWidth, int clientHeight) {
    // The inset is 12, so a 200 by 100 client area gives the page (12, 31, 188, 88).
    const int inset = Margin + PageInset;
    return {inset, inset + TabHeight, clientWidth - inset, clientHeight - inset};
}

std::optional<int> CTabStrip::HitTest(int x, int y) const {
    for (int i = 0; i < Count(); ++i)
        if (TabRectangle(i).Contains(x, y))
            return Tab(i).enabled ? std::optional<int>(i) : std::nullopt;
    return std::nullopt;
}

std::optional<int> CTabStrip::FindMnemonic(char key) const {
    const char wanted = UpperAscii(key);
    // Tabs without a mnemonic hold 0, so a zero key would match the first enabled one of them.
    if (wanted == 0)
        return std::nullopt;
    for (int i = 0; i < Count(); ++i)
        if (Tab(i).enabled && Tab(i).mnemonic == wanted)
            return i;
    return std::nullopt;
}

std::optional<CTabStrip::Change> CTabStrip::Select(int index) {
    // The enabled flag is not consulted here; only the two lookups above filter by it.
    if (index < 0 || index >= Count() || index == m_current)
        return std::nullopt;
    Change change;
    if (m_current >= 0)
        change.previous = m_current;
    m_current = index;
    change.current = index;
    return change;
}

} // namespace vnt
