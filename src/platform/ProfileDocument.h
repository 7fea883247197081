#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vnt {

enum class ProfileLineKind { Blank, Comment, Section, Entry };

// One line of a profile file: where its bytes are, and what it says. Names
// and values are trimmed and in CP1252 (decoded when the file is UTF-8).
struct ProfileLine {
    std::size_t offset = 0; // first byte of the line
    std::size_t length = 0; // bytes before the line end
    std::size_t end = 0;    // first byte of the next line
    ProfileLineKind kind = ProfileLineKind::Blank;
    bool hasValue = false; // an entry with '='
    std::string name;      // key name, or the section name of a header
    std::string value;     // raw value, quotes kept

    bool HasLineEnd() const { return offset + length < end; }
};

// A section header and the lines up to the next header, with its entries
// indexed by lowered name (the first of duplicates wins). The lines before
// the first header make a section too: it has no header and the name "".
struct ProfileSection {
    std::string name;
    bool headed = true;                                 // false for the lines before the first header
    std::size_t begin = 0;                              // line index of "[name]", or of the first line
    std::size_t end = 0;                                // one past its last line
    std::vector<std::size_t> entries;                   // entry lines in file order
    std::unordered_map<std::string, std::size_t> index; // lowered key -> first entry line
};

// A profile file parsed into lines with their byte offsets, with hash
// lookups by lowered section and key name (the first of duplicates wins).
// Lines before the first header are the section "" (so "[]" further down
// is never found); an empty file has no sections. A name or value ends at
// its first NUL. Parsing never fails: bytes that make no sense become
// entries or blanks.
class ProfileDocument {
public:
    static ProfileDocument Parse(std::string bytes);

    const std::string& Bytes() const { return m_bytes; }
    // The file began with a UTF-8 byte order mark: its text is UTF-8.
    bool IsUtf8() const { return m_utf8; }
    const std::vector<ProfileLine>& Lines() const { return m_lines; }
    const std::vector<ProfileSection>& Sections() const { return m_sections; }

    // Names are trimmed and compared without regard to ASCII case.
    const ProfileSection* FindSection(std::string_view name) const;
    // The first entry of that name, with or without '='; none for an empty name.
    const ProfileLine* FindEntry(const ProfileSection& section, std::string_view key) const;
    // The raw value of a key with '=', or null.
    const std::string* FindValue(std::string_view section, std::string_view key) const;
    // The value, quotes stripped, read as a number; nothing when absent, empty or not a number.
    std::optional<std::uint32_t> FindNumber(std::string_view section, std::string_view key) const;

    // Section names in file order, duplicates included; "" is never listed.
    std::vector<std::string> SectionNames() const;
    // Key names (with '=') in file order, duplicates included.
    std::vector<std::string> KeyNames(const ProfileSection& section) const;
    // "key=value" entries with raw values (keys without '=' as they stand).
    std::vector<std::string> SectionLines(const ProfileSection& section) const;

private:
    void AddLine(std::size_t offset, std::size_t length, std::size_t end);

    std::string m_bytes;
    bool m_utf8 = false;
    std::vector<ProfileLine> m_lines;
    std::vector<ProfileSection> m_sections;
    std::unordered_map<std::string, std::size_t> m_sectionIndex;
};

} // namespace vnt
