#pragma once

#include <cstdint>
#include <string_view>

namespace vnt {

// An argument read as a signed 32-bit decimal: leading white space and a sign
// allowed, reading stops at the first character that is not a digit, no
// digits give 0. Values beyond the 32-bit range are clamped to it.
std::int32_t ReadScriptNumber(std::string_view text);

} // namespace vnt
