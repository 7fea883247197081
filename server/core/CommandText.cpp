#include "core/CommandText.h"

#include <charconv>

namespace vntd {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

} // namespace

std::optional<unsigned long long> CommandCall::Number(std::size_t index) const {
    if (index >= arguments.size() || arguments[index].empty())
        return std::nullopt;
    const std::string& text = arguments[index];
    unsigned long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

CommandCall CommandCall::Parse(std::string_view line) {
    CommandCall call;
    std::size_t position = 0;
    auto skipBlanks = [&] {
        while (position < line.size() && IsBlank(line[position]))
            ++position;
    };
    skipBlanks();
    while (position < line.size() && !IsBlank(line[position]) && line[position] != '"') {
        char c = line[position++];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        call.keyword.push_back(c);
    }
    for (skipBlanks(); position < line.size(); skipBlanks()) {
        std::string argument;
        if (line[position] == '"') {
            // Inner quotes are doubled; an unterminated text runs to the end of the line.
            for (++position; position < line.size(); ++position) {
                if (line[position] == '"') {
                    if (position + 1 < line.size() && line[position + 1] == '"') {
                        argument.push_back('"');
                        ++position;
                        continue;
                    }
                    ++position;
                    break;
                }
                argument.push_back(line[position]);
            }
        } else {
            while (position < line.size() && !IsBlank(line[position]))
                argument.push_back(line[position++]);
        }
        call.arguments.push_back(std::move(argument));
    }
    return call;
}

std::vector<CommandCall> CommandCall::ParseAll(std::string_view text) {
    std::vector<CommandCall> calls;
    while (!text.empty()) {
        const auto end = text.find('\n');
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
        if (c == '"')
            quoted.push_back('"');
        quoted.push_back(c);
    }
    quoted.push_back('"');
    return quoted;
}

} // namespace vntd
