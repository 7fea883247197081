/*
 * Orders byte strings by their first differing folded byte, and by length when one is the start of
 * the other.
 */
#include "forms/script/WordCompare.h"

#include <algorithm>

namespace vnt {

namespace {

unsigned char Folded(char c) {
    // Without the unsigned step, bytes above 127 could turn negative and sort before the letters.
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

} // namespace

int CompareWordsNoCase(std::string_view left, std::string_view right) {
    const std::size_t common = std::min(left.size(), right.size());
    for (std::size_t i = 0; i < common; ++i) {
        const int difference = Folded(left[i]) - Folded(right[i]);
        if (difference != 0) {
            return difference;
        }
    }
    if (left.size() == right.size()) {
        return 0;
    }
    // All common bytes match here, so "go" sorts before "Gone".
    return left.size() < right.size() ? -1 : 1;
}

bool EqualsNoCase(std::string_view left, std::string_view right) {
    return left.size() == right.size() && CompareWordsNoCase(left, right) == 0;
}

} // namespace vnt
