#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vnt {

// System/MessageFont: face name, size in points, weight and italic flag (1
// or 0), separated by commas without blanks ("Arial,10,400,0").
struct MessageFont {
    std::string faceName = "MS Sans Serif";
    int points = 10;
    int weight = 400;
    bool italic = false;

    bool operator==(const MessageFont&) const = default;
};

// The font a text describes; nothing unless it has exactly four fields with
// numbers where numbers belong.
std::optional<MessageFont> ParseMessageFont(std::string_view text);
// The font the font dialog starts on: the text's, or "MS Sans Serif" 10.
MessageFont InitialMessageFont(std::string_view text);
// The text of a chosen font; the size comes in tenths of a point and is
// written in whole points, rounded down (11.5 points become 11).
std::string MessageFontText(std::string_view faceName, int sizeTenths, int weight, bool italic);

} // namespace vnt
