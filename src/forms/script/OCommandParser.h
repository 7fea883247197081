#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "forms/script/OVocabulary.h"
#include "forms/script/ParseStatus.h"
#include "wire/ScriptTokenReader.h"

namespace vnt {

// Reads a script command by command: a command word of the vocabulary, then
// the option words and arguments that belong to it. The accessors describe the
// command last read; missing arguments read as empty texts and zeros. Also
// collects the source text of the script's server commands. One per
// application; the vocabulary it reads must outlive it.
class OCommandParser {
public:
    static constexpr std::size_t MaxScriptLength = 32000;
    static constexpr std::size_t MaxTokenLength = ScriptTokenReader::MaxTokenLength;
    static constexpr std::size_t MaxOptions = 10;
    static constexpr std::size_t MaxArguments = 20;

    explicit OCommandParser(const OVocabulary& vocabulary) : m_vocabulary(vocabulary) {}

    // Takes the script and resets the parser. A script longer than 32000
    // characters is cut after its last line feed within them (empty when
    // there is none); a zero character ends the script.
    void SetScript(std::string_view text);
    ParseStatus ParseNextCommand();

    std::uint16_t GetCode() const { return m_code; }
    const std::string& GetText(std::size_t k) const;
    std::int32_t GetNumber(std::size_t k) const;
    // The argument's first character; 0 when it is missing.
    char GetCharacter(std::size_t k) const;
    std::uint16_t GetOption(std::size_t k) const;
    // Whether option k is the affirmative word.
    bool IsYes(std::size_t k) const;
    std::size_t GetArgumentCount() const { return m_arguments.size(); }
    std::size_t GetOptionCount() const { return m_options.size(); }
    // What the vocabulary says of the current command word.
    std::uint16_t GetExpectedArgumentCount() const { return m_expectedArguments; }
    bool AllowsOptions() const { return m_allowsOptions; }

    // The script text of the command just read, verbatim: from where the
    // parser began reading it to the current position.
    std::string_view GetCommandSourceText() const;
    // Appends the command's source text to the collected server text.
    void CollectSourceText();
    const std::string& GetCollectedText() const { return m_collected; }

    const std::string& GetScript() const { return m_script; }
    const std::string& GetToken() const { return m_reader.Token(); }
    std::size_t GetPosition() const { return m_position; }
    std::size_t GetCommandStart() const { return m_commandStart; }
    bool AtEnd() const { return m_atEnd; }
    const OVocabulary& Vocabulary() const { return m_vocabulary; }

private:
    ParseStatus CountStatus() const;

    const OVocabulary& m_vocabulary;
    std::string m_script;
    ScriptTokenReader m_reader;
    std::size_t m_commandStart = 0;
    std::size_t m_position = 0;
    bool m_expectingCommandWord = true;
    bool m_atEnd = false;
    std::uint16_t m_code = 0;
    std::uint16_t m_expectedArguments = 0;
    bool m_allowsOptions = false;
    std::vector<std::uint16_t> m_options;
    std::vector<std::string> m_arguments;
    std::string m_collected;
};

} // namespace vnt
