#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vnt {

class ProfileFile;

// The recent-file list the framework keeps in the settings file: at most
// four paths, the most recent first, as File1..File4 of section "Recent
// File List". Opening a file again moves it to the front.
class RecentFileList {
public:
    static constexpr std::size_t Size = 4;
    static constexpr std::string_view Section = "Recent File List";
    // Ids of the menu items of the entries, the first is the most recent.
    static constexpr std::uint32_t FirstCommand = 57616;

    explicit RecentFileList(ProfileFile& file) : m_file(file) {}

    void Load();
    // False when the settings file could not be written.
    bool Add(const std::string& path);
    bool Remove(std::size_t index);
    const std::vector<std::string>& Paths() const { return m_paths; }

    // "&1 path", with the path's ampersands doubled so none becomes a mnemonic.
    static std::string MenuText(std::size_t index, std::string_view path);

private:
    bool Save();

    ProfileFile& m_file;
    std::vector<std::string> m_paths;
};

} // namespace vnt
