/*
 * Splits the setting at its commas and converts the pieces.
 */
#include "mail/MessageFontSetting.h"

#include <cstdlib>
#include <vector>

namespace vnt {

MessageFontFields ParseMessageFont(std::string_view setting) {
    // Starting with one empty field makes the count commas plus one: "Arial,12,700,0" gives four,
    // an empty setting one.
    std::vector<std::string> fields(1);
    for (const char c : setting) {
        if (c == ',')
            fields.emplace_back();
        else
            fields.back().push_back(c);
    }
    MessageFontFields parsed;
    if (fields.size() != 4)
        return parsed;
    parsed.face = fields[0];
    // atoi gives 0 for text without a leading number.
    parsed.points = std::atoi(fields[1].c_str());
    parsed.weight = std::atoi(fields[2].c_str());
    parsed.italic = std::atoi(fields[3].c_str()) != 0;
    return parsed;
}

} // namespace vnt
