#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "dialup/RasTypes.h"
#include "platform/ProfileFile.h"

namespace vnt {

// The remote-access layer's phonebook: a profile file in the Windows
// directory with one section per entry, holding its phonebook properties.
class Phonebook {
public:
    static constexpr const char* FileName = "VNTRAS.PBK";

    explicit Phonebook(std::filesystem::path file) : m_file(std::move(file)) {}

    bool Contains(std::string_view entry) const { return m_file.HasSection(entry); }
    std::optional<ras::RasEntry> Read(std::string_view entry) const;
    // False when the file cannot be written.
    bool Write(std::string_view entry, const ras::RasEntry& properties);

private:
    ProfileFile m_file;
};

} // namespace vnt
