#pragma once

#include <string>
#include <string_view>

namespace vnt {

// System/MessageFont as the font dialog writes it (the mail message window
// reads it with ParseMessageFont): face name, size in points, weight and
// italic flag, separated by commas without blanks. The size comes in tenths
// of a point and is written in whole points, rounded down (11.5 become 11).
std::string MessageFontText(std::string_view faceName, int sizeTenths, int weight, bool italic);

} // namespace vnt
