/*
 * Quotes a text for use in a command: a"b becomes "a""b", and an empty text becomes "".
 */
#include "mail/CommandText.h"

namespace vnt {

std::string QuotedCommandText(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        quoted.push_back(c);
        if (c == '"')
            quoted.push_back('"');
    }
    quoted.push_back('"');
    return quoted;
}

} // namespace vnt
