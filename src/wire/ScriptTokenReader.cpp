/*
 * Scans a script one character at a time from the caller's position and moves that position
 * forward, so repeated Read calls give successive tokens. Read resets the last result, then hands
 * each kept character to Add, which limits what is stored.
 */
#include "wire/ScriptTokenReader.h"

namespace vnt {

bool ScriptTokenReader::IsSeparator(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == ',' || c == ';';
}

void ScriptTokenReader::Add(char c) {
    if (m_token.size() < m_maxLength) {
        m_token.push_back(c);
    }
    // Counted for dropped characters too, so FullLength can exceed the token's size.
    ++m_fullLength;
}

void ScriptTokenReader::Read(std::string_view script, std::size_t& position) {
    m_token.clear();
    m_fullLength = 0;
    m_tokenStart = position;
    bool quoting = false;
    m_found = false;
    while (position < script.size() && script[position] != '\0') {
        const char c = script[position];
        if (!m_found && (quoting || !IsSeparator(c))) {
            m_found = true;
            m_tokenStart = position;
        }
        if (c == '"') {
            if (position + 1 < script.size() && script[position + 1] == '"') {
                Add('"');
                position += 2;
            } else {
                quoting = !quoting;
                ++position;
            }
            continue;
        }
        if (!quoting && IsSeparator(c)) {
            ++position;
            // With nothing read yet, a separator is only skipped: from ", ab;c" the token is ab
            // and position ends on c.
            if (m_fullLength > 0) {
                return;
            }
            continue;
        }
        Add(c);
        ++position;
    }
    if (!m_found) {
        m_tokenStart = position;
    }
}

} // namespace vnt
