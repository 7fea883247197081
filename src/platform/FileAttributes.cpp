/*
 * Expresses the read-only attribute through a file's write permission bits, leaving the other bits
 * alone and turning errors into false.
 */
#include "platform/FileAttributes.h"

#include <system_error>

namespace vnt {
namespace fs = std::filesystem;

namespace {

constexpr fs::perms kAllWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;

bool ChangePermissions(const fs::path& path, fs::perms bits, fs::perm_options how) {
    std::error_code error;
    if (!fs::exists(path, error))
        return false;
    fs::permissions(path, bits, how, error);
    return !error;
}

} // namespace

bool SetReadOnlyArchive(const std::filesystem::path& path) {
    return ChangePermissions(path, kAllWrite, fs::perm_options::remove);
}

// Only the owner's bit returns: 0664 made read-only is 0444, and clearing that gives 0644.
bool ClearReadOnly(const std::filesystem::path& path) {
    return ChangePermissions(path, fs::perms::owner_write, fs::perm_options::add);
}

bool IsReadOnly(const std::filesystem::path& path) {
    std::error_code error;
    fs::file_status status = fs::status(path, error);
    if (error || !fs::exists(status))
        return false;
    // A single write bit, even the group's, makes the file count as writable.
    return (status.permissions() & kAllWrite) == fs::perms::none;
}

} // namespace vnt
