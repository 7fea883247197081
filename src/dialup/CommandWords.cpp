/*
 * Splits a command line in one pass, with quoted deciding whether blanks separate words and inWord
 * whether a word has begun.
 */
#include "dialup/CommandWords.h"

namespace vnt {

std::vector<std::string> SplitCommandWords(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
                word += '"';
                ++i;
            } else {
                quoted = !quoted;
            }
            // Set for a quote too, so "" yields an empty argument.
            inWord = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (inWord)
                words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    // An unclosed quote is accepted: the rest of the line, blanks included, ends up in the last
    // word.
    if (inWord)
        words.push_back(std::move(word));
    return words;
}

} // namespace vnt
