/*
 * Reduces a regular file's mode to owner read and write, reporting failures as false through an
 * error code.
 */
#include "settings/OwnerOnlyFile.h"

#include <system_error>

namespace vnt {

namespace fs = std::filesystem;

bool RestrictToOwner(const fs::path& file) {
    std::error_code error;
    if (!fs::is_regular_file(file, error))
        return false;
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, error);
    return !error;
}

} // namespace vnt
