#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vnt {

// Whole-file reads and replacements. A replacement is written to a temporary
// file beside the target and renamed over it, so readers see either the old
// or the new file, never half of one; the target's permissions are kept.
// Temporaries older than StaleTemporaryAge, left by a write that was killed,
// are removed by the next replacement of the same file.
inline constexpr std::chrono::seconds StaleTemporaryAge{120};

struct FileWriteResult {
    bool ok = false;
    std::string reason; // empty when ok
};

// The file's bytes, or nothing when it is missing or cannot be read.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);
FileWriteResult ReplaceFileBytes(const std::filesystem::path& path, std::string_view bytes);

} // namespace vnt
