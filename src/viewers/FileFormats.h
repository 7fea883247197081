#pragma once

#include <optional>
#include <string_view>

namespace vnt {

// How the client shows a format when its Viewers setting asks for the
// client's own viewer.
enum class InternalViewer { None, Picture, Text, ForumMessage, MailMessage, Silent };

// One row of the format table: the code the server uses (action 5023), the
// file extension, the Viewers setting and the internal viewer.
struct FileFormat {
    int code;
    std::string_view extension; // empty: no extension maps to it
    const char* setting;        // null: always shown internally
    InternalViewer internal;
};

inline constexpr int FirstFormatCode = 7;
inline constexpr int LastFormatCode = 24;
inline constexpr int BrowserFormatCode = 12;

// The row of a code from 7 to 24; none outside.
std::optional<FileFormat> FormatOfCode(int code);
// The row of an extension without its dot, letter case ignored; none when unknown.
std::optional<FileFormat> FormatOfExtension(std::string_view extension);

} // namespace vnt
