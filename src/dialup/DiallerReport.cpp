/*
 * Turns one line of dialler output into a typed report by trying the two known words in turn; a
 * line that fits neither gives the default Other with value 0.
 */
#include "dialup/DiallerReport.h"

#include <charconv>
#include <optional>

namespace vnt {

namespace {

// The whole rest of the line must be the number: "STATE 5" gives 5, while "STATE", "STATE 5x",
// "STATE -1" and a value too large for unsigned give nothing.
std::optional<unsigned> NumberAfter(std::string_view line, std::string_view word) {
    if (line.size() <= word.size() + 1 || line.substr(0, word.size()) != word || line[word.size()] != ' ')
        return std::nullopt;
    const std::string_view digits = line.substr(word.size() + 1);
    unsigned value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

} // namespace

DiallerReport ParseDiallerLine(std::string_view line) {
    if (const std::optional<unsigned> state = NumberAfter(line, "STATE"))
        return {DiallerReport::Kind::State, *state};
    if (const std::optional<unsigned> error = NumberAfter(line, "ERROR"))
        return {DiallerReport::Kind::Error, *error};
    return {};
}

} // namespace vnt
