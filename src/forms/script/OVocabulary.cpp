/*
 * Turns the text of a vocabulary file into a list of entries and finds words in it by binary
 * search. LoadFile reads the bytes and passes them to Parse, which draws items one at a time from
 * an ItemReader and checks the numbers with ReadDecimal. The first item that does not fit stops
 * the parse, and its offset goes into the damage record beside the entries already finished. Parse
 * does not check the order of the words; FirstUnsortedEntry tells a caller where the search may
 * miss entries.
 */
#include "forms/script/OVocabulary.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "forms/script/WordCompare.h"
#include "platform/FileBytes.h"

namespace vnt {

namespace {

bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Hands out the white-space separated items of the file with their offsets.
class ItemReader {
public:
    explicit ItemReader(std::string_view bytes) : m_bytes(bytes) {}

    // Empty at the end of the bytes.
    std::string_view Next() {
        while (m_position < m_bytes.size() && IsWhiteSpace(m_bytes[m_position])) {
            ++m_position;
        }
        // Set even when no item is left, so damage found at the end reports the offset just past
        // the last byte.
        m_itemStart = m_position;
        while (m_position < m_bytes.size() && !IsWhiteSpace(m_bytes[m_position])) {
            ++m_position;
        }
        return m_bytes.substr(m_itemStart, m_position - m_itemStart);
    }
    std::size_t ItemStart() const { return m_itemStart; }
    std::size_t RemainingBytes() const { return m_bytes.size() - m_position; }

private:
    std::string_view m_bytes;
    std::size_t m_position = 0;
    std::size_t m_itemStart = 0;
};

// A decimal in [minimum, maximum]: an optional sign when signs are allowed,
// then digits only, the whole item.
std::optional<std::int64_t> ReadDecimal(std::string_view item, bool sign, std::int64_t minimum,
                                        std::int64_t maximum) {
    bool negative = false;
    if (sign && !item.empty() && (item[0] == '-' || item[0] == '+')) {
        negative = item[0] == '-';
        item.remove_prefix(1);
    }
    // Reached by a lone sign and by the empty item that marks the end of the bytes, so running out
    // of input fails here like a bad number.
    if (item.empty()) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char c : item) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        // The value is at most 4294967295 before this step, so ten times it plus a digit stays far
        // inside 64 bits.
        value = value * 10 + (c - '0');
        // Beyond every range we accept: stop before the accumulator can overflow.
        if (value > std::numeric_limits<std::uint32_t>::max()) {
            return std::nullopt;
        }
    }
    value = negative ? -value : value;
    if (value < minimum || value > maximum) {
        return std::nullopt;
    }
    return value;
}

} // namespace

VocabularyLoad OVocabulary::Parse(std::string_view bytes) {
    VocabularyLoad load;
    ItemReader reader(bytes);
    // Takes the offset from the reader's latest item, so it has to be called before Next moves on.
    auto damaged = [&](std::size_t entry, std::string expected) {
        load.damage = VocabularyDamage{reader.ItemStart(), entry, std::move(expected)};
    };

    const auto count = ReadDecimal(reader.Next(), false, 0, std::numeric_limits<std::uint32_t>::max());
    if (!count) {
        damaged(0, "the number of entries (an unsigned decimal)");
        return load;
    }
    const auto entryCount = static_cast<std::size_t>(*count);
    // The shortest entry, such as " a 1 0 0", takes 8 bytes with its separator, hence the divisor
    // below: a count of 4000000000 with 80 bytes left reserves room for 10.
    std::vector<VocabularyEntry> entries;
    // The count is the file's word, not a promise: reserve no more than the bytes could hold.
    entries.reserve(std::min<std::size_t>(entryCount, reader.RemainingBytes() / 8));
    for (std::size_t index = 0; index < entryCount; ++index) {
        VocabularyEntry entry;
        const std::string_view word = reader.Next();
        if (word.empty()) {
            damaged(index, "a word");
            break;
        }
        if (word.size() > VocabularyEntry::MaxWordLength) {
            damaged(index, "a word of at most 30 characters");
            break;
        }
        entry.word = std::string(word);
        const auto code = ReadDecimal(reader.Next(), false, 0, std::numeric_limits<std::uint16_t>::max());
        if (!code) {
            damaged(index, "the code (0..65535)");
            break;
        }
        const auto arguments =
            ReadDecimal(reader.Next(), false, 0, std::numeric_limits<std::uint16_t>::max());
        if (!arguments) {
            damaged(index, "the argument count (0..65535)");
            break;
        }
        const auto flag = ReadDecimal(reader.Next(), true, std::numeric_limits<std::int32_t>::min(),
                                      std::numeric_limits<std::int32_t>::max());
        if (!flag) {
            damaged(index, "the option flag (a signed decimal)");
            break;
        }
        entry.code = static_cast<std::uint16_t>(*code);
        entry.argumentCount = static_cast<std::uint16_t>(*arguments);
        entry.optionFlag = static_cast<std::int32_t>(*flag);
        entries.push_back(std::move(entry));
    }
    // Also reached after a break, when the entry in hand was never pushed and is dropped whole.
    // Items beyond the stated count are left unread.
    load.vocabulary = OVocabulary(std::move(entries));
    return load;
}

VocabularyLoad OVocabulary::LoadFile(const std::filesystem::path& path) {
    const std::optional<std::string> bytes = ReadFileBytes(path);
    if (!bytes) {
        VocabularyLoad load;
        load.fileFound = false;
        return load;
    }
    // The entries copy their words into strings, so they outlive this local buffer.
    return Parse(*bytes);
}

std::optional<std::size_t> OVocabulary::LookUpWord(std::string_view word) const {
    // Signed, because high becomes -1 when the list is empty or the word sorts before the first
    // entry.
    std::ptrdiff_t low = 0;
    std::ptrdiff_t high = static_cast<std::ptrdiff_t>(m_entries.size()) - 1;
    while (low <= high) {
        const std::ptrdiff_t middle = (low + high) / 2;
        const int order = CompareWordsNoCase(word, m_entries[static_cast<std::size_t>(middle)].word);
        if (order == 0) {
            return static_cast<std::size_t>(middle);
        }
        if (order < 0) {
            high = middle - 1;
        } else {
            low = middle + 1;
        }
    }
    return std::nullopt;
}

const VocabularyEntry* OVocabulary::FindWord(std::string_view word) const {
    const auto index = LookUpWord(word);
    return index ? &m_entries[*index] : nullptr;
}

std::optional<std::size_t> OVocabulary::FirstUnsortedEntry() const {
    for (std::size_t i = 1; i < m_entries.size(); ++i) {
        // Equal neighbours count as unsorted too, since the search would reach just one of them.
        // For "go", "Stop", "list" the answer is 2.
        if (CompareWordsNoCase(m_entries[i - 1].word, m_entries[i].word) >= 0) {
            return i;
        }
    }
    return std::nullopt;
}

} // namespace vnt
