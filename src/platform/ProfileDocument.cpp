/*
 * Parses the bytes of a profile file into lines and sections and answers lookups by section and
 * key. Parse walks the text once and passes each line to AddLine, which classifies it, closes the
 * previous section at a new header and files entries under the current one. Sections refer to
 * lines by index and lines refer to bytes by offset, so m_lines and m_bytes must keep their order
 * and content. The lookups build on each other, from section to entry to value to number.
 */
#include "platform/ProfileDocument.h"

#include "platform/Cp1252.h"
#include "platform/ProfileNumber.h"
#include "platform/ProfileText.h"

namespace vnt {

namespace {

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

} // namespace

ProfileDocument ProfileDocument::Parse(std::string bytes) {
    ProfileDocument document;
    document.m_bytes = std::move(bytes);
    const std::string_view text = document.m_bytes;
    std::size_t position = 0;
    // Offsets count from the start of the file, so the first line after the mark has offset 3.
    if (text.substr(0, Utf8Bom.size()) == Utf8Bom) {
        document.m_utf8 = true;
        position = Utf8Bom.size();
    }
    if (!text.empty()) {
        ProfileSection beforeHeaders;
        beforeHeaders.headed = false;
        document.m_sectionIndex.emplace("", 0);
        document.m_sections.push_back(std::move(beforeHeaders));
    }
    // A line ends at LF, CRLF or a lone CR.
    while (position < text.size()) {
        const std::size_t stop = text.find_first_of("\r\n", position);
        if (stop == std::string_view::npos) {
            // The last line has no line end: its end equals offset plus length, which is what
            // HasLineEnd tests.
            document.AddLine(position, text.size() - position, text.size());
            break;
        }
        // For "a\r\nb" stop is 1 and next is 3; for "a\rb" next is 2.
        const std::size_t next =
            text[stop] == '\r' && stop + 1 < text.size() && text[stop + 1] == '\n' ? stop + 2 : stop + 1;
        document.AddLine(position, stop - position, next);
        position = next;
    }
    // AddLine closes a section only when the next header arrives, so the last one is closed here.
    if (!document.m_sections.empty())
        document.m_sections.back().end = document.m_lines.size();
    return document;
}

void ProfileDocument::AddLine(std::size_t offset, std::size_t length, std::size_t end) {
    ProfileLine line;
    line.offset = offset;
    line.length = length;
    line.end = end;
    const std::string_view content = TrimProfileBlanks(std::string_view(m_bytes).substr(offset, length));
    auto decode = [this](std::string_view part) { return m_utf8 ? Utf8ToCp1252(part) : std::string(part); };
    // Cut at the NUL before decoding and trimmed after, since the cut can leave blanks at the end.
    auto decodeName = [&](std::string_view part) {
        return std::string(TrimProfileBlanks(decode(UpToNul(part))));
    };
    const std::size_t index = m_lines.size();

    if (content.empty()) {
        line.kind = ProfileLineKind::Blank;
    } else if (content.front() == ';') {
        line.kind = ProfileLineKind::Comment;
    } else if (const std::size_t close = content.rfind(']');
               content.front() == '[' && close != std::string_view::npos) {
        // The last ']' ends the name, so "[a]b] x" is the section "a]b". Without a ']' the line
        // becomes an entry.
        line.kind = ProfileLineKind::Section;
        line.name = decodeName(content.substr(1, close - 1));
        if (!m_sections.empty())
            m_sections.back().end = index;
        ProfileSection section;
        section.name = line.name;
        section.begin = index;
        // emplace keeps the first section of a name; a later duplicate is still stored with its
        // own entries, but FindSection does not reach it.
        m_sectionIndex.emplace(LowerAscii(line.name), m_sections.size());
        m_sections.push_back(std::move(section));
    } else {
        line.kind = ProfileLineKind::Entry;
        const std::size_t equals = content.find('=');
        if (equals == std::string_view::npos) {
            line.name = decodeName(content);
        } else {
            line.hasValue = true;
            // The first '=' splits the line: "Path = a=b" gives the name "Path" and the value
            // "a=b".
            line.name = decodeName(content.substr(0, equals));
            line.value = decode(UpToNul(TrimProfileBlanksLeft(content.substr(equals + 1))));
        }
        if (!m_sections.empty()) {
            ProfileSection& section = m_sections.back();
            section.entries.push_back(index);
            // index is the place the line takes at the push below, so nothing may be added to
            // m_lines in between.
            section.index.emplace(LowerAscii(line.name), index);
        }
    }
    m_lines.push_back(std::move(line));
}

const ProfileSection* ProfileDocument::FindSection(std::string_view name) const {
    const auto found = m_sectionIndex.find(LowerAscii(TrimProfileBlanks(ToSingleLine(name))));
    return found == m_sectionIndex.end() ? nullptr : &m_sections[found->second];
}

const ProfileLine* ProfileDocument::FindEntry(const ProfileSection& section, std::string_view key) const {
    // Kept in a variable because trimmed is a view of its characters.
    const std::string name = ToSingleLine(key);
    const std::string_view trimmed = TrimProfileBlanks(name);
    if (trimmed.empty())
        return nullptr;
    const auto found = section.index.find(LowerAscii(trimmed));
    return found == section.index.end() ? nullptr : &m_lines[found->second];
}

const std::string* ProfileDocument::FindValue(std::string_view section, std::string_view key) const {
    const ProfileSection* found = FindSection(section);
    const ProfileLine* entry = found ? FindEntry(*found, key) : nullptr;
    // Only the first entry of a name counts: with "a" followed by "a=1" the result is null, as the
    // first has no '='.
    return entry && entry->hasValue ? &entry->value : nullptr;
}

std::optional<std::uint32_t> ProfileDocument::FindNumber(std::string_view section,
                                                         std::string_view key) const {
    const std::string* value = FindValue(section, key);
    return value ? ParseProfileNumber(StripProfileQuotes(*value)) : std::nullopt;
}

std::vector<std::string> ProfileDocument::SectionNames() const {
    std::vector<std::string> names;
    for (const ProfileSection& section : m_sections) {
        if (!section.name.empty())
            names.push_back(section.name);
    }
    return names;
}

std::vector<std::string> ProfileDocument::KeyNames(const ProfileSection& section) const {
    std::vector<std::string> names;
    for (std::size_t index : section.entries) {
        // An entry without '=' is left out here, though SectionLines lists it.
        if (m_lines[index].hasValue)
            names.push_back(m_lines[index].name);
    }
    return names;
}

std::vector<std::string> ProfileDocument::SectionLines(const ProfileSection& section) const {
    std::vector<std::string> entries;
    for (std::size_t index : section.entries) {
        const ProfileLine& line = m_lines[index];
        if (line.hasValue)
            entries.push_back(line.name + "=" + line.value);
        else if (!line.name.empty()) // a line that starts with NUL names nothing
            entries.push_back(line.name);
    }
    return entries;
}

} // namespace vnt
