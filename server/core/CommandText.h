#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vntd {

// One command of a command text: the keyword (upper-cased A-Z) and its
// arguments, numbers in decimal and texts in double quotes with inner quotes
// doubled. A request may carry several commands, one per line.
struct CommandCall {
    std::string keyword;
    std::vector<std::string> arguments;

    std::string Text(std::size_t index) const { return index < arguments.size() ? arguments[index] : ""; }
    // None when missing or not a plain decimal number that fits.
    std::optional<unsigned long long> Number(std::size_t index) const;

    static CommandCall Parse(std::string_view line);
    static std::vector<CommandCall> ParseAll(std::string_view text);
};

// A text argument as it is written in a command text.
std::string QuoteText(std::string_view text);

} // namespace vntd
