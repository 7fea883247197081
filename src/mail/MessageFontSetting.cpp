#include "mail/MessageFontSetting.h"

#include <cstdlib>
#include <vector>

namespace vnt {

MessageFontSpec ParseMessageFont(std::string_view setting) {
    std::vector<std::string> fields(1);
    for (const char c : setting) {
        if (c == ',')
            fields.emplace_back();
        else
            fields.back().push_back(c);
    }
    MessageFontSpec spec;
    if (fields.size() != 4)
        return spec;
    spec.face = fields[0];
    spec.points = std::atoi(fields[1].c_str());
    spec.weight = std::atoi(fields[2].c_str());
    spec.italic = std::atoi(fields[3].c_str()) != 0;
    return spec;
}

} // namespace vnt
