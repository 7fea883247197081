#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vnt {

// Reads a profile value as the profile functions do: leading blanks and
// control bytes skipped, an optional sign, then decimal digits, or the
// lower-case prefix 0x, 0b or 0o and digits of that base ("010" is ten, "0X10"
// is 0 followed by letters); reading stops at the first byte that is not a
// digit ("12abc" is 12) and the result wraps modulo 2^32. Nothing when no
// digit follows the sign.
std::optional<std::uint32_t> ParseProfileNumber(std::string_view text);

} // namespace vnt
