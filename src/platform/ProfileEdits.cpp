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

// Where the text proper starts: after a byte order mark.
std::size_t TextStart(const ProfileDocument& document) {
    return document.IsUtf8() ? 3 : 0;
}

// A new key goes after the last line of its section that is not blank, so
// blank lines that separate it from the next section (and a DOS end-of-file
// byte) stay where they are. The lines before the first header take it
// after their last line that is not blank, or at the top of the file.
std::string InsertIntoSection(const ProfileDocument& document, const ProfileSection& section,
                              std::string_view key, std::string_view value) {
    const auto& lines = document.Lines();
    std::optional<std::size_t> last;
    if (section.headed)
        last = section.begin;
    for (std::size_t i = section.headed ? section.begin + 1 : section.begin; i < section.end; ++i) {
        if (lines[i].kind != ProfileLineKind::Blank)
            last = i;
    }
    std::string insert;
    if (last && !lines[*last].HasLineEnd())
        insert += LineEnd;
    insert += EntryLine(document, key, value);
    const std::size_t at = last ? lines[*last].end : TextStart(document);
    return Splice(document.Bytes(), at, at, insert);
}

// A new section goes at the end of the file, but before a DOS end-of-file
// byte among the blank lines at the end. The section "" has no header.
std::string AppendSection(const ProfileDocument& document, std::string_view section, std::string_view key,
                          std::string_view value) {
    const auto& lines = document.Lines();
    const std::string& bytes = document.Bytes();
    std::size_t at = bytes.size();
    for (std::size_t i = lines.size(); i > 0 && lines[i - 1].kind == ProfileLineKind::Blank; --i) {
        const std::string_view line =
            std::string_view(bytes).substr(lines[i - 1].offset, lines[i - 1].length);
        if (line.find('\x1A') != std::string_view::npos)
            at = lines[i - 1].offset;
    }
    std::string insert;
    if (at > TextStart(document) && !EndsWithLineEnd(std::string_view(bytes).substr(0, at)))
        insert += LineEnd;
    if (!section.empty()) {
        insert += '[';
        insert += Encode(document, section);
        insert += ']';
        insert += LineEnd;
    }
    insert += EntryLine(document, key, value);
    return Splice(bytes, at, at, insert);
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
    if (!found || found->begin == found->end)
        return std::nullopt;
    const auto& lines = document.Lines();
    return Splice(document.Bytes(), lines[found->begin].offset, lines[found->end - 1].end, {});
}

} // namespace vnt
