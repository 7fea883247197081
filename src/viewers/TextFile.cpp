/*
 * Reads a file whole for the text viewer, or sets a refusal and leaves the text empty.
 */
#include "viewers/TextFile.h"

#include <fstream>
#include <iterator>

#include "platform/StringIds.h"

namespace vnt {

TextFileContent ReadTextForViewer(const std::filesystem::path& path) {
    TextFileContent content;
    std::ifstream in(path, std::ios::binary);
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // A directory can open as a stream on some platforms, hence the separate test.
    if (!in || error || std::filesystem::is_directory(path, error)) {
        content.refusal = ids::CannotOpenFile;
        return content;
    }
    // Checked before the content is read: 32766 bytes still load, 32767 are refused.
    if (size >= MaxTextViewerBytes) {
        content.refusal = ids::FileTooLargeToShow;
        return content;
    }
    content.text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return content;
}

} // namespace vnt
