#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "forms/script/OCommandParser.h"
#include "forms/script/OVocabulary.h"
#include "forms/script/WordCompare.h"

namespace vnt::test {

// A vocabulary from entries in any order, sorted as the file must be.
inline OVocabulary MakeVocabulary(std::vector<VocabularyEntry> entries) {
    std::sort(entries.begin(), entries.end(), [](const VocabularyEntry& a, const VocabularyEntry& b) {
        return CompareWordsNoCase(a.word, b.word) < 0;
    });
    return OVocabulary(std::move(entries));
}

// Words with the shapes the parser cases need.
inline OVocabulary SmallVocabulary() {
    return MakeVocabulary({
        {"GO", 300, 1, 0},
        {"ONE", 301, 1, 0},
        {"BIG", 302, 25, 0},
        {"GETMAIL", 401, 1, 0},
        {"RETRIEVEMAIL", 400, 0, 0},
        {"TRIPLE", 303, 3, 0},
        {"SHOW", 5017, 1, 0},
        {"CTLVISIBLE", 5001, 1, 1},
        {"SELEXPLORER", 8008, 0, 0},
        {"INERT", 16000, 0, 0},
        {"LOW", 100, 0, 0},
        {"HIGH", 40000, 0, 0},
        {"YES", 30011, 0, 0},
        {"NEWS", 30048, 0, 0},
    });
}

inline std::filesystem::path InstalledVocabularyPath() {
    return std::filesystem::path(VNT_SOURCE_DIR) / "data" / "vocab.dat";
}

// What one ParseNextCommand call reported, with the command it read.
struct ParsedCommand {
    ParseStatus status;
    std::uint16_t code = 0;
    std::vector<std::string> arguments;
    std::vector<std::uint16_t> options;

    bool operator==(const ParsedCommand&) const = default;
};

inline ParsedCommand Snapshot(const OCommandParser& parser, ParseStatus status) {
    ParsedCommand parsed{status};
    if (IsExecutable(status)) {
        parsed.code = parser.GetCode();
        for (std::size_t k = 0; k < parser.GetArgumentCount(); ++k) {
            parsed.arguments.push_back(parser.GetText(k));
        }
        for (std::size_t k = 0; k < parser.GetOptionCount(); ++k) {
            parsed.options.push_back(parser.GetOption(k));
        }
    }
    return parsed;
}

// Every call up to and including the one that ends the script, bounded.
inline std::vector<ParsedCommand> ParseAll(OCommandParser& parser, std::string_view script) {
    parser.SetScript(script);
    std::vector<ParsedCommand> calls;
    for (std::size_t bound = 0; bound <= parser.GetScript().size() + 2; ++bound) {
        const ParseStatus status = parser.ParseNextCommand();
        calls.push_back(Snapshot(parser, status));
        if (EndsScript(status)) {
            break;
        }
    }
    return calls;
}

} // namespace vnt::test
