#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vnt {

// What one line of an outline list shows, left to right: 16-pixel glyph
// columns (bitmap numbers, 0 for a blank column), the node's picture and its
// text. A level-1 node has no columns.
struct OutlineRow {
    std::vector<std::uint32_t> columns;
    std::uint32_t picture = 0;
    std::string text;

    bool operator==(const OutlineRow&) const = default;
};

} // namespace vnt
