#pragma once

#include <string>
#include <string_view>

namespace vnt {

// The setting System/MessageFont: "face,points,weight,italic"; anything but
// four fields gives "MS Sans Serif", 10 points, weight 400, upright.
struct MessageFontFields {
    std::string face = "MS Sans Serif";
    int points = 10;
    int weight = 400;
    bool italic = false;
};

MessageFontFields ParseMessageFont(std::string_view setting);

} // namespace vnt
