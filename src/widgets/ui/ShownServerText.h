#pragma once

#include <QString>

#include <cstddef>
#include <string_view>

namespace vnt {

// A text the server sends for a read-only box (a file's description, a
// forum's policy or conditions, a message) is shown up to this many
// characters: a plain text edit takes minutes to lay out one unbroken line
// of megabytes, and the window would not answer meanwhile.
inline constexpr std::size_t ShownServerTextLimit = 32000;

// The text's first ShownServerTextLimit bytes, as the widget's string.
QString ShownServerText(std::string_view cp1252);

} // namespace vnt
