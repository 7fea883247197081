#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vnt {

class ProfileDocument;

// A private profile (INI) file with the semantics of the Windows profile
// functions: names compared case-insensitively (ASCII only), blanks around
// names and values trimmed, one pair of surrounding quotes stripped on read,
// the first of duplicate keys and sections wins. All texts are CP1252 bytes.
//
// The file is parsed once and reused until it changes on disk (size,
// modification time or identity, seen with one stat per call), so reading
// thousands of keys one by one stays fast.
// Every write touches only its own line (or adds or removes one) and keeps
// the rest of the file byte for byte; CR, LF and NUL inside a written name or
// value are stored as blanks so outside input can never add lines.
class ProfileFile {
public:
    explicit ProfileFile(std::filesystem::path path);
    ~ProfileFile();
    ProfileFile(ProfileFile&&) noexcept;
    ProfileFile& operator=(ProfileFile&&) noexcept;

    const std::filesystem::path& Path() const { return m_path; }
    bool Exists() const;
    // The parsed file, loaded again when it changed on disk.
    const ProfileDocument& Document() const;
    // Whether the file existed when it was last looked at, without looking again.
    bool Found() const { return m_stamp.exists; }

    // The stored text, or fallback when the key (or the file) is absent.
    std::string GetString(std::string_view section, std::string_view key,
                          std::string_view fallback = {}) const;
    // The stored text with its quotes stripped, or nothing when the key has no value.
    std::optional<std::string> FindString(std::string_view section, std::string_view key) const;
    // The stored value as a signed integer (decimal, 0x, 0b; wraps mod 2^32),
    // or fallback when absent, empty or not a number.
    int GetInt(std::string_view section, std::string_view key, int fallback) const;
    bool HasKey(std::string_view section, std::string_view key) const;
    bool HasSection(std::string_view section) const;

    // Writes a key, creating the file and section as needed; false when the
    // file cannot be written (or the key name is empty). Writing an unchanged
    // value leaves the file as it is. A new section keeps the trailing
    // blanks of its name, as the profile functions write it.
    bool WriteString(std::string_view section, std::string_view key, std::string_view value);
    bool WriteInt(std::string_view section, std::string_view key, int value);
    // Deletes the first key of that name; true also when there was nothing to
    // delete. Every write fails on a read-only file.
    bool DeleteKey(std::string_view section, std::string_view key);
    // Deletes the section header and all its lines.
    bool DeleteSection(std::string_view section);
    // Why the last write failed; empty after a successful one.
    const std::string& LastError() const { return m_error; }
    // Forgets the parsed file so the next read loads it again.
    void Forget() const;

    std::vector<std::string> SectionNames() const;
    // Key names (with '=') of the first section of that name, in file order (duplicates included).
    std::vector<std::string> KeyNames(std::string_view section) const;
    // "key=value" entries of the section with raw values (keys without '=' as they stand).
    std::vector<std::string> SectionLines(std::string_view section) const;

private:
    struct Stamp {
        bool exists = false;
        std::uintmax_t size = 0;
        std::int64_t modified = 0; // nanoseconds since the epoch
        std::uint64_t device = 0;
        std::uint64_t inode = 0; // a replacement by rename is another inode
        bool operator==(const Stamp&) const = default;
    };
    Stamp ReadStamp() const;
    bool Store(const std::optional<std::string>& bytes);

    std::filesystem::path m_path;
    mutable std::unique_ptr<ProfileDocument> m_document;
    mutable Stamp m_stamp;
    std::string m_error;
};

} // namespace vnt
