#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vnt {

// A rectangle in pixels, right and bottom excluded.
struct TabRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool operator==(const TabRect&) const = default;
};

// One tab of the strip: its caption, the width the caller gave it and the
// letter that chooses it with Alt.
struct CTabInfo {
    int width = 0;
    std::string caption;
    // Upper case; 0 when the caption has no letter after its first "&".
    char mnemonic = 0;
    bool enabled = true;
};

// The character after the first "&" of a caption, upper-cased; 0 when there
// is no "&" or it ends the caption.
char MnemonicOf(std::string_view caption);

// The row of tabs along the top of a tabbed view: where each tab and the page
// lie, which tab a click or an Alt letter chooses, and which tab is in
// front. Drawing and the pages belong to the view.
class CTabStrip {
public:
    static constexpr int Margin = 7;
    static constexpr int TabHeight = 19;
    // The page sits this far inside the frame drawn round it.
    static constexpr int PageInset = 5;

    // A tab brought to the front: the one it replaced, if any.
    struct Change {
        std::optional<int> previous;
        int current = -1;
    };

    int Add(std::string caption, int width);
    int Count() const { return static_cast<int>(m_tabs.size()); }
    const CTabInfo& Tab(int index) const { return m_tabs.at(static_cast<std::size_t>(index)); }
    void SetEnabled(int index, bool enabled);

    TabRect TabRectangle(int index) const;
    // Where the caption is centred: the tab less the two pixels of its top edge.
    TabRect CaptionRectangle(int index) const;
    static TabRect PageRectangle(int clientWidth, int clientHeight);

    // The enabled tab under the point, or none.
    std::optional<int> HitTest(int x, int y) const;
    // The first enabled tab whose mnemonic is key (any case), or none.
    std::optional<int> FindMnemonic(char key) const;

    int Current() const { return m_current; }
    // Makes index the tab in front. None when it is out of range or already there.
    std::optional<Change> Select(int index);
    // No tab in front (the view's initial update).
    void ClearCurrent() { m_current = -1; }

private:
    std::vector<CTabInfo> m_tabs;
    int m_current = -1;
};

} // namespace vnt
