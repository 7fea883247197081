#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace vnt {

// A file read whole for the text viewer, or the string resource that says
// why it is not shown (10014 cannot open, 10013 too large). Files of
// MaxTextViewerBytes or more are refused rather than cut.
struct TextFileContent {
    std::string text;
    unsigned refusal = 0;
};

inline constexpr std::size_t MaxTextViewerBytes = 32767;

TextFileContent ReadTextForViewer(const std::filesystem::path& path);

} // namespace vnt
