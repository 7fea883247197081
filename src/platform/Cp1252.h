#pragma once

#include <string>
#include <string_view>

namespace vnt {

// The Windows Western code page. The core keeps text as CP1252 bytes; these
// conversions are used only where text crosses into Qt or a UTF-8 terminal.
// The five bytes the code page leaves unassigned (0x81 0x8D 0x8F 0x90 0x9D)
// map to the C1 controls of the same value, so every byte round-trips.
std::u16string Cp1252ToUtf16(std::string_view bytes);
std::string Cp1252ToUtf8(std::string_view bytes);
// Characters outside the code page become replacement.
std::string Utf16ToCp1252(std::u16string_view text, char replacement = '?');
std::string Utf8ToCp1252(std::string_view text, char replacement = '?');

} // namespace vnt
