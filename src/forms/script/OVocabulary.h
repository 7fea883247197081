#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "forms/script/VocabularyDamage.h"
#include "forms/script/VocabularyEntry.h"

namespace vnt {

struct VocabularyLoad;

// The words of the command language, kept in the file's order, which must be
// ascending by CompareWordsNoCase for LookUpWord to find them. Created once at
// start-up and shared by reference by every parser; it never changes after
// loading. A damaged file yields the entries read completely before the damage.
class OVocabulary {
public:
    OVocabulary() = default;
    explicit OVocabulary(std::vector<VocabularyEntry> entries) : m_entries(std::move(entries)) {}

    // The file format: the entry count, then word, code, argument count and
    // option flag per entry, items separated by white space.
    static VocabularyLoad Parse(std::string_view bytes);
    // A missing or unreadable file gives an empty vocabulary.
    static VocabularyLoad LoadFile(const std::filesystem::path& path);

    // Halving search with the case-insensitive comparison; the entry index.
    std::optional<std::size_t> LookUpWord(std::string_view word) const;
    const VocabularyEntry* FindWord(std::string_view word) const;

    std::size_t Size() const { return m_entries.size(); }
    bool Empty() const { return m_entries.empty(); }
    const VocabularyEntry& Entry(std::size_t index) const { return m_entries[index]; }
    const std::vector<VocabularyEntry>& Entries() const { return m_entries; }
    // The first entry that is not above its predecessor (unfindable words), if any.
    std::optional<std::size_t> FirstUnsortedEntry() const;

private:
    std::vector<VocabularyEntry> m_entries;
};

struct VocabularyLoad {
    OVocabulary vocabulary;
    std::optional<VocabularyDamage> damage;
    bool fileFound = true;
};

} // namespace vnt
