/*
 * Gives a test its own folder on disk, with helpers to write and read whole files in it byte for
 * byte, and deletes it at the end of the object's life.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace vnt::test {

// A fresh folder under the system's temporary folder, removed with everything
// in it when the object goes away.
class TempDirectory {
public:
    TempDirectory() {
        // mkdtemp replaces the X's in place, so it needs this writable string. If it fails, m_path
        // stays empty and the destructor removes nothing.
        std::string pattern = (std::filesystem::temp_directory_path() / "vnt-settings-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            m_path = pattern;
    }
    ~TempDirectory() {
        // The error_code overloads keep a failed cleanup from throwing out of the destructor.
        std::error_code ignored;
        if (!m_path.empty()) {
            // Read-only files (SOCKET.INI) must not keep the folder alive.
            std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
            std::filesystem::remove_all(m_path, ignored);
        }
    }
    // A copy would delete the folder while the other object still used it.
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path File(std::string_view name) const { return m_path / name; }

    void Write(std::string_view name, std::string_view bytes) const {
        std::ofstream out(File(name), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // A file that can't be opened reads as an empty string.
    std::string Read(std::string_view name) const {
        std::ifstream in(File(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path m_path;
};

} // namespace vnt::test
