#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vnt {

// Reads a profile value as the profile functions do: leading blanks skipped,
// an optional sign, then decimal digits or a 0x / 0b prefix (never octal);
// reading stops at the first byte that is not a digit ("12abc" is 12) and the
// result wraps modulo 2^32. Nothing when no digit follows the sign.
std::optional<std::uint32_t> ParseProfileNumber(std::string_view text);

} // namespace vnt
