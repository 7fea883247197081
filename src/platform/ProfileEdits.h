#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vnt {

class ProfileDocument;

// Edits of a parsed profile file that touch exactly one line (or add or
// remove one; a section delete removes its block). Every other byte is kept.
// New and changed lines end with CRLF and are encoded as the file is (UTF-8
// after a byte order mark). Names and values must already be on one line and
// trimmed. Each edit returns the new bytes, or nothing when nothing changes.
std::optional<std::string> EditSetValue(const ProfileDocument& document, std::string_view section,
                                        std::string_view key, std::string_view value);
std::optional<std::string> EditDeleteKey(const ProfileDocument& document, std::string_view section,
                                         std::string_view key);
// Removes the first section of that name: its header and every line up to the next header.
std::optional<std::string> EditDeleteSection(const ProfileDocument& document, std::string_view section);

} // namespace vnt
