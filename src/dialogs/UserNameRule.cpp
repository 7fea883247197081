/*
 * Checks a user name in one pass, with a flag for the start of each piece.
 */
#include "dialogs/UserNameRule.h"

namespace vnt {

namespace {

bool Small(char c) {
    return c >= 'a' && c <= 'z';
}

bool Following(char c) {
    return Small(c) || (c >= '0' && c <= '9') || c == '_';
}

} // namespace

bool UserNameWellFormed(std::string_view name) {
    if (name.empty())
        return false;
    // Set while the next character must be a small letter. In a..b the second dot meets it and
    // fails; in a. the loop ends with it still set, which passes.
    bool pieceStart = true;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (pieceStart) {
            if (!Small(c))
                return false;
            pieceStart = false;
        } else if (c == '.') {
            pieceStart = true;
        } else if (!Following(c)) {
            return false;
        }
    }
    return true;
}

} // namespace vnt
