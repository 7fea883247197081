/*
 * Takes file names out of paths with either kind of separator, and maps stored Windows paths to
 * files below the client directory.
 */
#include "mail/MailAttachmentPath.h"

#include <filesystem>
#include <system_error>

#include "platform/Directories.h"

namespace vnt {

namespace {

constexpr std::string_view Separators = "\\/";

} // namespace

std::string AttachmentFileName(std::string_view path) {
    const std::size_t last = path.find_last_of(Separators);
    return std::string(last == std::string_view::npos ? path : path.substr(last + 1));
}

std::string LocalAttachmentPath(const Directories& directories, const std::string& path) {
    std::error_code error;
    // A path without a backslash is not treated as a Windows path and is returned unchanged.
    if (path.empty() || path.find('\\') == std::string::npos || std::filesystem::exists(path, error))
        return path;
    // Start of each trailing part that holds at least a folder and a file.
    std::size_t from = path.find_first_of(Separators);
    while (from != std::string::npos) {
        // "C:\VARNETA\DLOAD\X.DOC" is tried as "VARNETA\DLOAD\X.DOC", then as "DLOAD\X.DOC". A
        // bare "X.DOC" ends the loop untried.
        const std::string_view tail = std::string_view(path).substr(from + 1);
        if (tail.find_first_of(Separators) == std::string_view::npos)
            break;
        const std::filesystem::path found = directories.ClientPath(tail);
        if (!found.empty() && std::filesystem::is_regular_file(found, error))
            return found.string();
        from = path.find_first_of(Separators, from + 1);
    }
    return path;
}

} // namespace vnt
