/*
 * Builds the argument text of form submissions by filling a template and framing it with words and
 * numbers. BuildQuery calls SubstitutePlaceholders, which inserts values exactly as given. Quote
 * doubling is a separate step that callers apply to a value before passing it in.
 */
#include "forms/model/FormQuery.h"

namespace vnt {

namespace {

std::string DoubleChar(std::string_view value, char quote) {
    std::string result;
    result.reserve(value.size());
    for (char c : value) {
        if (c == quote)
            result.push_back(c);
        result.push_back(c);
    }
    return result;
}

} // namespace

std::string SubstitutePlaceholders(std::string_view pattern, std::string_view first, std::string_view second,
                                   std::string_view third) {
    const std::string_view values[] = {first, second, third};
    std::string result;
    result.reserve(pattern.size() + first.size() + second.size() + third.size());
    std::size_t used = 0;
    for (char c : pattern) {
        // Only the pattern is scanned, so a question mark inside an inserted value stays as it is.
        // An empty value still uses up its mark: "a=? b=?" with "1" alone gives "a=1 b=".
        if (c == '?' && used < 3)
            result.append(values[used++]);
        else
            result.push_back(c);
    }
    return result;
}

std::string BuildQuery(std::string_view source, std::string_view target, std::string_view pattern,
                       std::int32_t number3, std::int32_t number4, std::int32_t number5,
                       const QueryValues& values) {
    std::string query;
    query.append(source).append(" ").append(target).append(" \"");
    query.append(SubstitutePlaceholders(pattern, values.first, values.second, values.third));
    query.append("\" ");
    // Zero means absent and leaves no gap marker: 10, 0, 5 end the text with "10 5".
    if (number3 != 0)
        query.append(std::to_string(number3));
    for (std::int32_t number : {number4, number5})
        if (number != 0)
            query.append(" ").append(std::to_string(number));
    return query;
}

std::string DoubleSingleQuotes(std::string_view value) {
    return DoubleChar(value, '\'');
}

std::string DoubleDoubleQuotes(std::string_view value) {
    return DoubleChar(value, '"');
}

} // namespace vnt
