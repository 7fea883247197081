#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vnt {

// Reads the tokens of a script from a position: white space, commas and
// semicolons separate; double quotes switch quoting; two double quotes in a
// row give one. A token keeps at most 511 characters: the rest of a longer
// one is read and dropped. An empty token means the script is exhausted.
class ScriptTokenReader {
public:
    static constexpr std::size_t MaxTokenLength = 511;

    // The client's interpreter keeps MaxTokenLength; a reader of what the
    // client sends may allow longer tokens under the same rules.
    explicit ScriptTokenReader(std::size_t maxTokenLength = MaxTokenLength) : m_maxLength(maxTokenLength) {}

    // Reads the token at position from script, which must outlive the call.
    // Afterwards position is past the token and the separator that ended it.
    void Read(std::string_view script, std::size_t& position);

    const std::string& Token() const { return m_token; }
    // Where the token's first character (or opening quote) is.
    std::size_t TokenStart() const { return m_tokenStart; }
    // Characters the token had before it was cut.
    std::size_t FullLength() const { return m_fullLength; }
    // False when the script was exhausted before a token began.
    bool Found() const { return m_found; }

    static bool IsSeparator(char c);

private:
    void Add(char c);

    std::size_t m_maxLength;
    std::string m_token;
    std::size_t m_tokenStart = 0;
    std::size_t m_fullLength = 0;
    bool m_found = false;
};

} // namespace vnt
