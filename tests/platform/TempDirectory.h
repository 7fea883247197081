/*
 * Gives tests a folder of their own on disk, with helpers to fill it and read files back. Write
 * and Folder join their paths to the folder made in the constructor, and the destructor deletes
 * what they put there.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

#include <gtest/gtest.h>

namespace vnt::test {

// A fresh folder below the system's temporary folder, removed with its
// contents when the object goes (permissions restored first so read-only
// files do not stop the removal).
class TempDirectory {
public:
    TempDirectory() {
        std::random_device random;
        // Two random numbers keep tests running side by side apart, as create_directories also
        // accepts a folder that exists already.
        m_path = std::filesystem::temp_directory_path() /
                 ("vnt-test-" + std::to_string(random()) + "-" + std::to_string(random()));
        std::filesystem::create_directories(m_path);
    }
    ~TempDirectory() {
        std::error_code error;
        for (auto& entry : std::filesystem::recursive_directory_iterator(m_path, error))
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, error);
        std::filesystem::remove_all(m_path, error);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

    // relative must not be an absolute path, since joining one would drop m_path.
    std::filesystem::path Write(const std::filesystem::path& relative, std::string_view content) const {
        std::filesystem::path file = m_path / relative;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the file can be read once
        // Write returns; binary mode keeps \r\n as given.
        std::ofstream(file, std::ios::binary) << content;
        return file;
    }
    std::filesystem::path Folder(const std::filesystem::path& relative) const {
        std::filesystem::create_directories(m_path / relative);
        return m_path / relative;
    }

private:
    std::filesystem::path m_path;
};

// A file that cannot be opened reads as an empty string.
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace vnt::test
