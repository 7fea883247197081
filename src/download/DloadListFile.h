#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "download/ODloadItem.h"
#include "platform/ProfileFile.h"

namespace vnt {

class Directories;

// dload.ini: one key "DL%8.8u" per persistent entry in the section of its
// kind, valued "origin§size§name". Beside the entries the file keeps what a
// restart must not lose: the queue's order across sections (section "Order")
// and whether the user paused the queue (section "State").
class DloadListFile {
public:
    static constexpr std::string_view FileName = "dload.ini";

    explicit DloadListFile(std::filesystem::path path) : m_file(std::move(path)) {}

    // The persistent entries of the sections Files, Mail, Items, Messages in
    // this order and in file order inside each, then put in the stored queue
    // order (entries the order does not name keep their place at the end).
    // A malformed value ends its section; the entries read before it stay.
    std::vector<ODloadItem> Load() const;
    // Writes the entry's key and its place at the end of the queue.
    bool Write(const ODloadItem& item);
    bool Erase(const ODloadItem& item);

    bool HeldByUser() const;
    bool SetHeldByUser(bool held);

    const std::filesystem::path& Path() const { return m_file.Path(); }

private:
    std::uint32_t NextOrder() const;

    ProfileFile m_file;
};

// dload.ini in the download folder of the client directory, both found
// whatever their letter case on disk ("\DLOAD\DLOAD.INI" of a Windows copy);
// the folder is made when missing. Empty when it cannot be made.
std::filesystem::path DloadListPath(const Directories& directories);

// The pieces of the file's format, public for the tests and the fuzz target.
std::string_view DloadSectionName(DloadSection section);
std::string DloadKey(std::uint32_t id);
std::string DloadValue(const ODloadItem& item);
// The id of a key "DLnnnnnnnn"; none when it is not one.
std::optional<std::uint32_t> ParseDloadKey(std::string_view key);
// Origin, size and name of a value; none when a 0xA7 separator is missing.
std::optional<ODloadItem> ParseDloadValue(std::string_view value);

} // namespace vnt
