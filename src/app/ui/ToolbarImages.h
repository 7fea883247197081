#pragma once

#include <QIcon>

#include <cstdint>
#include <vector>

class QStyle;

namespace vnt {

// The toolbar's button images: cut from bitmap resource 2 (one square per
// button, in slot order), or the style's standard icons when the strip is
// not installed.
std::vector<QIcon> ToolbarImages(const std::vector<std::uint32_t>& commands, const QStyle& style);

} // namespace vnt
