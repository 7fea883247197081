#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vnt::test {

// Every file and folder under root with its size and time of change.
using FileTree = std::map<std::filesystem::path, std::pair<std::uintmax_t, std::filesystem::file_time_type>>;

inline FileTree SnapshotTree(const std::filesystem::path& root) {
    FileTree tree;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        std::error_code ignored;
        const bool file = it->is_regular_file(ignored);
        tree[it->path()] = {file ? it->file_size(ignored) : 0, it->last_write_time(ignored)};
    }
    return tree;
}

// Paths that were added or changed between the two snapshots.
inline std::vector<std::filesystem::path> ChangedPaths(const FileTree& before, const FileTree& after) {
    std::vector<std::filesystem::path> changed;
    for (const auto& [path, state] : after) {
        const auto was = before.find(path);
        if (was == before.end() || was->second != state)
            changed.push_back(path);
    }
    return changed;
}

// Under AddressSanitizer freed blocks wait in its quarantine (256 MiB by
// default) before their memory is used again, so it stays resident too and
// counts on top of a memory bound.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VNT_HOSTILE_UNDER_ASAN
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(VNT_HOSTILE_UNDER_ASAN)
inline constexpr std::size_t SanitizerQuarantine = 256u << 20;
#else
inline constexpr std::size_t SanitizerQuarantine = 0;
#endif

// Resident memory of this process, in bytes.
inline std::size_t ResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stoull(line.substr(6)) * 1024;
    return 0;
}

} // namespace vnt::test
