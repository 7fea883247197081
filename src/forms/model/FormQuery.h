#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vnt {

// The texts of the form-submitting actions. SubstitutePlaceholders puts the
// values in place of the first three question marks (later ones stay); the
// result grows as long as the values need. BuildQuery makes the FILLSQL and
// FILLFT argument text: words, the quoted substituted template, the numbers.
std::string SubstitutePlaceholders(std::string_view pattern, std::string_view first = {},
                                   std::string_view second = {}, std::string_view third = {});

struct QueryValues {
    std::string first;
    std::string second;
    std::string third;
};

std::string BuildQuery(std::string_view source, std::string_view target, std::string_view pattern,
                       std::int32_t number3, std::int32_t number4, std::int32_t number5,
                       const QueryValues& values);

// A value typed by the user, made to stay one single-quoted literal of a
// query: each single quote doubled.
std::string DoubleSingleQuotes(std::string_view value);
// A value typed by the user, made to stay inside one double-quoted text of a
// command: each double quote doubled, as the command texts write it.
std::string DoubleDoubleQuotes(std::string_view value);

} // namespace vnt
