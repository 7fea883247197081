#include "platform/ProfileEdits.h"

#include "platform/Cp1252.h"
#include "platform/ProfileDocument.h"

namespace vnt {

namespace {

constexpr std::string_view LineEnd = "\r\n";

std::string Encode(const ProfileDocument& document, std::string_view text) {
    return document.IsUtf8() ? Cp1252ToUtf8(text) : std::string(text);
}

std::string EntryLine(const ProfileDocument& document, std::string_view key, std::string_view value) {
    std::string line = Encode(document, key);
    line += '=';
    line += Encode(document, value);
    line += LineEnd;
    return line;
}

bool EndsWithLineEnd(std::string_view bytes) {
    return !bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r');
}

std::string Splice(std::string_view bytes, std::size_t from, std::size_t to, std::string_view insert) {
    std::string result;
    result.reserve(bytes.size() - (to - from) + insert.size());
    result.append(bytes.substr(0, from));
    result.append(insert);
    result.append(bytes.substr(to));
    return result;
}

// A new key goes after the last line of its section that is not blank, so
// blank lines that separate it from the next section stay where they are.
std::string InsertIntoSection(const ProfileDocument& document, const ProfileSection& section,
                              std::string_view key, std::string_view value) {
    const auto& lines = document.Lines();
    std::size_t last = section.header;
    for (std::size_t i = section.header + 1; i < section.end; ++i) {
        if (lines[i].kind != ProfileLineKind::Blank)
            last = i;
    }
    std::string insert;
    if (!lines[last].HasLineEnd())
        insert += LineEnd;
    insert += EntryLine(document, key, value);
    return Splice(document.Bytes(), lines[last].end, lines[last].end, insert);
}

std::string AppendSection(const ProfileDocument& document, std::string_view section, std::string_view key,
                          std::string_view value) {
    std::string bytes = document.Bytes();
    const bool onlyMark = document.IsUtf8() && bytes.size() == 3;
    if (!bytes.empty() && !onlyMark && !EndsWithLineEnd(bytes))
        bytes += LineEnd;
    bytes += '[';
    bytes += Encode(document, section);
    bytes += ']';
    bytes += LineEnd;
    bytes += EntryLine(document, key, value);
    return bytes;
}

} // namespace

std::optional<std::string> EditSetValue(const ProfileDocument& document, std::string_view section,
                                        std::string_view key, std::string_view value) {
    const ProfileSection* found = document.FindSection(section);
    if (!found)
        return AppendSection(document, section, key, value);
    const ProfileLine* entry = document.FindEntry(*found, key);
    if (!entry)
        return InsertIntoSection(document, *found, key, value);
    if (entry->hasValue && entry->value == value)
        return std::nullopt;
    // The key keeps the spelling it has in the file.
    return Splice(document.Bytes(), entry->offset, entry->end, EntryLine(document, entry->name, value));
}

std::optional<std::string> EditDeleteKey(const ProfileDocument& document, std::string_view section,
                                         std::string_view key) {
    const ProfileSection* found = document.FindSection(section);
    const ProfileLine* entry = found ? document.FindEntry(*found, key) : nullptr;
    if (!entry)
        return std::nullopt;
    return Splice(document.Bytes(), entry->offset, entry->end, {});
}

std::optional<std::string> EditDeleteSection(const ProfileDocument& document, std::string_view section) {
    const ProfileSection* found = document.FindSection(section);
    if (!found)
        return std::nullopt;
    const auto& lines = document.Lines();
    return Splice(document.Bytes(), lines[found->header].offset, lines[found->end - 1].end, {});
}

} // namespace vnt
