#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vntd {

// One command of a command text: the keyword (upper-cased A-Z) and its
// arguments, read with the client's own token rules (blanks, commas and
// semicolons separate; double quotes quote; two in a row give one), so a
// text means the same on both sides. A request may carry several commands,
// one per line.
struct CommandCall {
    std::string keyword;
    std::vector<std::string> arguments;
    // The line after the keyword as it was written, outer blanks removed.
    std::string rest;

    std::string Text(std::size_t index) const { return index < arguments.size() ? arguments[index] : ""; }
    // None when missing or not a plain decimal number that fits.
    std::optional<unsigned long long> Number(std::size_t index) const;

    // A name that may hold blanks: the only argument when it was quoted,
    // otherwise the rest of the line as written ("goto TEMPO LIBERO").
    std::string Name() const;

    static CommandCall Parse(std::string_view line);
    static std::vector<CommandCall> ParseAll(std::string_view text);
};

// A text argument as it is written in a command text.
std::string QuoteText(std::string_view text);

} // namespace vntd
