/*
 * Splits a request's text into commands and reads their arguments; QuoteText goes the other way.
 * ParseAll cuts at newlines and hands each line to Parse, which takes the first token as the
 * keyword and keeps the remainder both as written and as tokens. Number and Name then interpret
 * these.
 */
#include "core/CommandText.h"

#include "wire/ScriptTokenReader.h"

#include <charconv>

namespace vntd {

std::optional<unsigned long long> CommandCall::Number(std::size_t index) const {
    if (index >= arguments.size() || arguments[index].empty())
        return std::nullopt;
    const std::string& text = arguments[index];
    unsigned long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first non-digit, so 12a gives 12 without an error and only the end
    // check rejects it; a leading sign or an overflow is reported through error.
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string CommandCall::Name() const {
    if (rest.empty() || rest.front() == '"')
        return Text(0);
    return rest;
}

CommandCall CommandCall::Parse(std::string_view line) {
    CommandCall call;
    // The request's size cap bounds an argument, not the interpreter's token length.
    vnt::ScriptTokenReader reader(line.size());
    std::size_t position = 0;
    reader.Read(line, position);
    if (!reader.Found())
        return call;
    // Folds only a-z, so the result does not depend on the locale and other bytes stay as they
    // are.
    for (char c : reader.Token())
        call.keyword.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    while (position < line.size() && vnt::ScriptTokenReader::IsSeparator(line[position]))
        ++position;
    call.rest = line.substr(position);
    while (!call.rest.empty() && vnt::ScriptTokenReader::IsSeparator(call.rest.back()))
        call.rest.pop_back();
    for (reader.Read(line, position); reader.Found(); reader.Read(line, position))
        call.arguments.push_back(reader.Token());
    return call;
}

std::vector<CommandCall> CommandCall::ParseAll(std::string_view text) {
    std::vector<CommandCall> calls;
    while (!text.empty()) {
        const auto end = text.find('\n');
        // For a last line without a newline end is npos, and substr takes everything left.
        CommandCall call = Parse(text.substr(0, end));
        if (!call.keyword.empty())
            calls.push_back(std::move(call));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return calls;
}

std::string QuoteText(std::string_view text) {
    std::string quoted = "\"";
    for (char c : text) {
        // An inner quote is doubled, so a"b is written as "a""b".
        if (c == '"')
            quoted.push_back('"');
        quoted.push_back(c);
    }
    quoted.push_back('"');
    return quoted;
}

} // namespace vntd
