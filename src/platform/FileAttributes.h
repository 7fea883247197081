#pragma once

#include <filesystem>

namespace vnt {

// The Windows read-only attribute mapped to permission bits, for SOCKET.INI.
// Read-only means no write bit for anyone; clearing it gives the owner the
// write bit back. The archive attribute has no counterpart on Linux and is
// not represented. Each operation is false when the file is missing or its
// permissions cannot be changed; none throws.
bool SetReadOnlyArchive(const std::filesystem::path& path);
bool ClearReadOnly(const std::filesystem::path& path);
bool IsReadOnly(const std::filesystem::path& path);

} // namespace vnt
