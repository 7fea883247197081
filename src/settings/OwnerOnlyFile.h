#pragma once

#include <filesystem>

namespace vnt {

// Leaves a file readable and writable by its owner alone (mode 0600), for a
// settings file that holds the scrambled password. False when the file is
// missing or its mode cannot change.
bool RestrictToOwner(const std::filesystem::path& file);

} // namespace vnt
