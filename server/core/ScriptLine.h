#pragma once

#include "wire/ScriptTokenReader.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vntd {

// Builds one line of a script for the client's interpreter: a command word,
// then arguments separated by one blank. Texts are quoted with inner quotes
// doubled; characters that would end or cut the client's script (zero, line
// breaks and other controls) become blanks, and a text is cut to what one
// token of the client's parser can hold.
class ScriptLine {
public:
    static constexpr std::size_t MaxTokenLength = vnt::ScriptTokenReader::MaxTokenLength;

    explicit ScriptLine(std::string_view word) : m_line(word) {}

    ScriptLine& Text(std::string_view text);
    ScriptLine& Number(std::int64_t number);
    // A word written as it stands (an option word such as YES).
    ScriptLine& Word(std::string_view word);

    const std::string& Str() const { return m_line; }

    // The text as it may stand between quotes, quotes not yet doubled.
    static std::string Clean(std::string_view text, std::size_t maxLength = MaxTokenLength);

private:
    std::string m_line;
};

} // namespace vntd
