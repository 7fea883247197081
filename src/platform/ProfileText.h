#pragma once

#include <string>
#include <string_view>

namespace vnt {

// Text rules shared by the profile-file reader and writer: what counts as a
// blank, ASCII-only case folding, the one pair of surrounding quotes, and the
// bytes that may never reach a written line.

// Space, tab, VT, FF, and the DOS end-of-file byte 0x1A, which old editors
// leave at the end of a file.
bool IsProfileBlank(char c);
std::string_view TrimProfileBlanks(std::string_view text);
std::string_view TrimProfileBlanksLeft(std::string_view text);
std::string_view TrimProfileBlanksRight(std::string_view text);
// A-Z become a-z; every other byte (0x80-0xFF included) stays as it is.
std::string LowerAscii(std::string_view text);
// Removes one pair of matching surrounding " or ' quotes.
std::string_view StripProfileQuotes(std::string_view text);
// CR, LF and NUL become blanks so a written name or value stays on its own line.
std::string ToSingleLine(std::string_view text);
// A name or value read from a file ends at its first NUL, as a C string does.
std::string_view UpToNul(std::string_view text);

} // namespace vnt
