#pragma once

#include <cstdint>
#include <vector>

namespace vnt {

// The main frame's menu bar and toolbar as data, so their structure is
// checked without widgets. Texts are CP1252 with '&' before the mnemonic and
// an optional "\t<shortcut>" suffix.
struct MenuItem {
    std::uint32_t id = 0;           // 0 with no children: a separator
    const char* text = "";          // empty for a separator
    std::vector<MenuItem> children; // non-empty: a popup

    bool IsSeparator() const { return id == 0 && children.empty(); }
    bool IsPopup() const { return !children.empty(); }
};

// The popups of the menu bar, left to right.
const std::vector<MenuItem>& MainMenu();

// Toolbar slots left to right; 0 is a separator.
const std::vector<std::uint32_t>& ToolbarSlots();

// Calls visit with the id of every command item below items, popups walked.
template <typename Visit> void ForEachMenuCommand(const std::vector<MenuItem>& items, Visit visit) {
    for (const MenuItem& item : items) {
        if (item.IsPopup())
            ForEachMenuCommand(item.children, visit);
        else if (!item.IsSeparator())
            visit(item.id);
    }
}

} // namespace vnt
