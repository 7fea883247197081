#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vnt {

// A length then that many bytes: one byte below 255; 0xFF and a 16-bit
// little-endian length below 0xFFFE; else 0xFF, 0xFFFF and a 32-bit length.
void AppendCountedString(std::string& out, std::string_view text);

// Reads one counted string at offset (any of the three length forms) and
// advances offset past it; nothing when the bytes end too early.
std::optional<std::string> ReadCountedString(std::string_view bytes, std::size_t& offset);

} // namespace vnt
