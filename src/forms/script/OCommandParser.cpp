/*
 * Splits a script into commands. SetScript loads the text and resets all state; each
 * ParseNextCommand then reads tokens, looks them up in the vocabulary and fills the code, options
 * and arguments that the accessors return until the next call. m_commandStart and m_position mark
 * the command's source text, which CollectSourceText appends for the server, so it must be called
 * before the next command is read.
 */
#include "forms/script/OCommandParser.h"

#include "forms/script/CodeKind.h"
#include "forms/script/Codes.h"
#include "forms/script/ScriptNumber.h"

namespace vnt {

namespace {

// GetText returns a reference, so the text for a missing argument has to outlive the call.
const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}

} // namespace

void OCommandParser::SetScript(std::string_view text) {
    // Scripts are C texts for the server: nothing after a zero character exists.
    text = text.substr(0, text.find('\0'));
    if (text.size() > MaxScriptLength) {
        text = text.substr(0, MaxScriptLength);
        // Cutting at a line feed keeps a command from being split in mid-line: with the last one
        // at index 31950, 31951 characters remain.
        const std::size_t lastLineFeed = text.rfind('\n');
        text = lastLineFeed == std::string_view::npos ? std::string_view{} : text.substr(0, lastLineFeed + 1);
    }
    m_script.assign(text);
    m_position = 0;
    m_commandStart = 0;
    m_reader = ScriptTokenReader{};
    m_code = 0;
    m_expectedArguments = 0;
    m_allowsOptions = false;
    m_options.clear();
    m_arguments.clear();
    m_expectingCommandWord = true;
    m_atEnd = false;
    m_collected.clear();
}

ParseStatus OCommandParser::CountStatus() const {
    return m_arguments.size() == m_expectedArguments ? ParseStatus::Complete
                                                     : ParseStatus::WrongArgumentCount;
}

ParseStatus OCommandParser::ParseNextCommand() {
    if (m_script.empty()) {
        return ParseStatus::Stop;
    }
    if (m_atEnd) {
        return ParseStatus::End;
    }
    m_commandStart = m_position;
    m_expectingCommandWord = true;
    // Nothing of the previous command may be read as this one's.
    m_code = 0;
    m_expectedArguments = 0;
    m_allowsOptions = false;
    m_options.clear();
    m_arguments.clear();
    bool haveCommandWord = false;
    for (;;) {
        m_reader.Read(m_script, m_position);
        const std::string& token = m_reader.Token();
        if (token.empty()) {
            // The last command is reported by its argument count first; only the following call
            // returns End.
            m_atEnd = true;
            return haveCommandWord ? CountStatus() : ParseStatus::End;
        }
        const VocabularyEntry* entry = m_vocabulary.FindWord(token);
        if (m_expectingCommandWord) {
            m_expectingCommandWord = false;
            if (entry == nullptr) {
                return ParseStatus::UnknownWord;
            }
            if (!IsCommandCode(entry->code)) {
                return ParseStatus::Stop;
            }
            m_code = entry->code;
            m_expectedArguments = entry->argumentCount;
            m_allowsOptions = entry->AllowsOptions();
            haveCommandWord = true;
            continue;
        }
        // A command word closes the current command even when arguments are missing: with two
        // expected and one read, the result is WrongArgumentCount.
        if (entry != nullptr && IsCommandCode(entry->code)) {
            // The next command's word: read it again as such.
            m_position = m_reader.TokenStart();
            return CountStatus();
        }
        if (entry != nullptr && IsOptionCode(entry->code) && m_allowsOptions) {
            if (m_options.size() == MaxOptions) {
                return ParseStatus::TooManyArguments;
            }
            m_options.push_back(entry->code);
            continue;
        }
        // A surplus token ends the command as Complete. It has already been read past, so it stays
        // in the source text and the next command is looked for after it.
        if (m_expectedArguments == 0 || m_arguments.size() >= m_expectedArguments) {
            return ParseStatus::Complete;
        }
        // Reached only when the vocabulary expects more than 20 arguments; with 20 expected, the
        // test above has already ended the command.
        if (m_arguments.size() == MaxArguments) {
            return ParseStatus::TooManyArguments;
        }
        m_arguments.push_back(token);
    }
}

const std::string& OCommandParser::GetText(std::size_t k) const {
    return k < m_arguments.size() ? m_arguments[k] : EmptyText();
}

std::int32_t OCommandParser::GetNumber(std::size_t k) const {
    // A missing argument and a written 0 give the same result; GetArgumentCount tells them apart.
    return k < m_arguments.size() ? ReadScriptNumber(m_arguments[k]) : 0;
}

char OCommandParser::GetCharacter(std::size_t k) const {
    return k < m_arguments.size() && !m_arguments[k].empty() ? m_arguments[k][0] : '\0';
}

std::uint16_t OCommandParser::GetOption(std::size_t k) const {
    return k < m_options.size() ? m_options[k] : 0;
}

bool OCommandParser::IsYes(std::size_t k) const {
    return GetOption(k) == codes::AffirmativeWord;
}

std::string_view OCommandParser::GetCommandSourceText() const {
    // A view into m_script, valid only until the next SetScript.
    return std::string_view(m_script).substr(m_commandStart, m_position - m_commandStart);
}

void OCommandParser::CollectSourceText() {
    m_collected.append(GetCommandSourceText());
}

} // namespace vnt
