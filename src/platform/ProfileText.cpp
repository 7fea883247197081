/*
 * Byte-level helpers without state. Those returning a string_view cut a piece out of the caller's
 * text, which must outlive the result; those returning a string work on a copy.
 */
#include "platform/ProfileText.h"

namespace vnt {

bool IsProfileBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1A';
}

std::string_view TrimProfileBlanksLeft(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && IsProfileBlank(text[start]))
        ++start;
    // For a text of blanks alone start equals the size, which substr accepts and answers with an
    // empty view.
    return text.substr(start);
}

std::string_view TrimProfileBlanksRight(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && IsProfileBlank(text[end - 1]))
        --end;
    return text.substr(0, end);
}

std::string_view TrimProfileBlanks(std::string_view text) {
    return TrimProfileBlanksRight(TrimProfileBlanksLeft(text));
}

std::string LowerAscii(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) {
        // A plain range test keeps the folding independent of the locale, which tolower would
        // follow.
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lowered;
}

std::string_view StripProfileQuotes(std::string_view text) {
    // The length test comes first because front() needs a non-empty text, and it keeps a lone
    // quote from matching itself. Mixed quotes stay, and ""a"" loses only its outer pair.
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front())
        return text.substr(1, text.size() - 2);
    return text;
}

// Bytes are replaced one for one, so the length stays the same: "a\r\nb" becomes "a", two spaces
// and "b".
std::string ToSingleLine(std::string_view text) {
    std::string line(text);
    for (char& c : line) {
        if (c == '\r' || c == '\n' || c == '\0')
            c = ' ';
    }
    return line;
}

std::string_view UpToNul(std::string_view text) {
    // Without a NUL find() returns npos, and substr then takes the whole text.
    return text.substr(0, text.find('\0'));
}

} // namespace vnt
