#pragma once

#include <string_view>

namespace vnt {

// Words and names from the server compare without regard to the case of the
// letters A to Z only: bytes compare unsigned after mapping A..Z to a..z, so
// accented CP1252 letters keep their case. Negative, zero or positive.
int CompareWordsNoCase(std::string_view left, std::string_view right);
bool EqualsNoCase(std::string_view left, std::string_view right);

} // namespace vnt
