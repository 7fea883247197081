#include "mail/MailQuoting.h"

#include <vector>

namespace vnt {

namespace {

bool IsLineBreak(char c) {
    return c == '\r' || c == '\n';
}

// Lines keep the CR and LF bytes after them, so empty lines stay with the
// line before; breaks at the very start are dropped.
std::vector<std::string_view> Lines(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && IsLineBreak(text[at]))
        ++at;
    std::vector<std::string_view> lines;
    while (at < text.size()) {
        std::size_t end = at;
        while (end < text.size() && !IsLineBreak(text[end]))
            ++end;
        while (end < text.size() && IsLineBreak(text[end]))
            ++end;
        lines.push_back(text.substr(at, end - at));
        at = end;
    }
    return lines;
}

// Words keep the blanks after them (and the last one the line's breaks).
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        std::size_t end = at;
        while (end < line.size() && line[end] != ' ')
            ++end;
        while (end < line.size() && line[end] == ' ')
            ++end;
        if (end < line.size() && IsLineBreak(line[end]))
            end = line.size();
        words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

} // namespace

std::string QuotePrefix(std::string_view sender) {
    const std::size_t at = sender.find('@');
    const std::string_view name = (at != std::string_view::npos && at != 0) ? sender.substr(0, at) : sender;
    std::string prefix;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t dot = name.find('.', start);
        if (dot == std::string_view::npos)
            dot = name.size();
        if (dot > start) {
            const char first = name[start];
            prefix.push_back(first >= 'a' && first <= 'z' ? static_cast<char>(first - 'a' + 'A') : first);
        }
        start = dot + 1;
    }
    return prefix + "> ";
}

std::string QuoteReplyText(std::string_view sender, std::string_view text) {
    const std::string prefix = QuotePrefix(sender);
    std::string quoted;
    for (const std::string_view line : Lines(text)) {
        std::string out;
        for (std::string_view word : Words(line)) {
            while (out.size() + word.size() > QuotedLineWidth) {
                // A word too long for any line is cut; a shorter one starts the next line.
                if (out.empty()) {
                    out = word.substr(0, QuotedLineWidth);
                    word.remove_prefix(QuotedLineWidth);
                }
                quoted += prefix + out + "\r\n";
                out.clear();
            }
            out += word;
        }
        quoted += prefix + out;
    }
    return quoted + "\r\n";
}

std::string ReplySubject(std::string_view subject) {
    if (subject.substr(0, 4) == "RE: ")
        return std::string(subject);
    return "RE: " + std::string(subject);
}

} // namespace vnt
