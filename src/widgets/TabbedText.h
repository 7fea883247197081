#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vnt {

// One field of a line cut at its TABs, with the x (in pixels from the start
// of the text) at which it is drawn.
struct TabbedField {
    int x = 0;
    std::string text;

    bool operator==(const TabbedField&) const = default;
};

// Lays a line out at tab stops (pixels from the start of the text) the way
// owner-drawn list boxes expand TABs: a TAB moves to the first stop right of
// where the text so far ends. With no stops the stops fall every
// defaultInterval pixels; with one, every that many pixels; past the last of
// several, again every defaultInterval. Empty fields are left out.
std::vector<TabbedField> LayOutTabbedText(std::string_view line, std::span<const int> stops,
                                          int defaultInterval,
                                          const std::function<int(std::string_view)>& width);

} // namespace vnt
