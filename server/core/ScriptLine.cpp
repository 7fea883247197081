#include "core/ScriptLine.h"

#include "core/CommandText.h"

namespace vntd {

std::string ScriptLine::Clean(std::string_view text, std::size_t maxLength) {
    std::string clean;
    for (char c : text.substr(0, maxLength)) {
        const auto byte = static_cast<unsigned char>(c);
        clean.push_back(byte < 0x20 && c != '\t' ? ' ' : c);
    }
    return clean;
}

ScriptLine& ScriptLine::Text(std::string_view text) {
    // Doubling a quote makes the token one character shorter than the
    // quoted source, so cutting before quoting keeps the token in bounds.
    std::string clean = Clean(text);
    // A lone quote written as a text would read as two quotes in a row: the
    // client's parser then sees the one-character token and nothing else, so
    // an empty text is written as a blank instead.
    if (clean.empty())
        clean = " ";
    m_line.push_back(' ');
    m_line += QuoteText(clean);
    return *this;
}

ScriptLine& ScriptLine::Number(std::int64_t number) {
    m_line.push_back(' ');
    m_line += std::to_string(number);
    return *this;
}

ScriptLine& ScriptLine::Word(std::string_view word) {
    m_line.push_back(' ');
    m_line += word;
    return *this;
}

} // namespace vntd
