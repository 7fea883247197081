/*
 * Cuts a template at its question marks and matches filled-in texts against the pieces. The
 * constructor leaves one literal more than there are placeholders, empty ones included, and notes
 * for each placeholder whether an odd number of single quotes precedes it. Match then walks the
 * filled text, literal and value in turn, and gives up at the first difference.
 */
#include "core/QueryTemplate.h"

namespace vntd {

QueryTemplate::QueryTemplate(std::string_view text) {
    bool quoted = false;
    std::string literal;
    for (char c : text) {
        if (c == '?') {
            m_literals.push_back(std::move(literal));
            literal.clear();
            m_quoted.push_back(quoted);
            continue;
        }
        if (c == '\'')
            quoted = !quoted;
        literal.push_back(c);
    }
    m_literals.push_back(std::move(literal));
}

std::optional<std::vector<std::string>> QueryTemplate::Match(std::string_view filled) const {
    std::size_t position = 0;
    auto takeLiteral = [&](const std::string& literal) {
        // position moves on only over matched text, so it stays within filled and substr cannot
        // throw.
        if (filled.substr(position, literal.size()) != literal)
            return false;
        position += literal.size();
        return true;
    };
    if (!takeLiteral(m_literals[0]))
        return std::nullopt;
    std::vector<std::string> values;
    for (std::size_t index = 0; index < m_quoted.size(); ++index) {
        const std::string& next = m_literals[index + 1];
        std::size_t end = 0;
        if (m_quoted[index]) {
            // The literal closes at the first single quote that is not doubled;
            // what the template has before its closing quote ends the value.
            std::size_t close = position;
            while (close < filled.size()) {
                if (filled[close] == '\'') {
                    if (close + 1 < filled.size() && filled[close + 1] == '\'') {
                        close += 2;
                        continue;
                    }
                    break;
                }
                ++close;
            }
            // quote is how much template text stands between the value and its closing quote. For
            // LIKE '?%' filled as LIKE 'ab%', close is 9 and quote is 1, so the value is
            // characters 6 and 7. Two placeholders inside one literal leave no quote in next, and
            // the text is refused.
            const std::size_t quote = next.find('\'');
            if (close == filled.size() || quote == std::string::npos || close - position < quote)
                return std::nullopt;
            end = close - quote;
        } else if (next.empty()) {
            // Two placeholders in a row cannot be told apart; a last one takes the rest.
            if (index + 1 != m_quoted.size())
                return std::nullopt;
            end = filled.size();
        } else {
            end = filled.find(next, position);
            if (end == std::string_view::npos)
                return std::nullopt;
        }
        std::string value;
        for (std::size_t i = position; i < end; ++i) {
            value.push_back(filled[i]);
            if (m_quoted[index] && filled[i] == '\'')
                ++i; // the doubled quote's twin
        }
        values.push_back(std::move(value));
        position = end;
        if (!takeLiteral(next))
            return std::nullopt;
    }
    if (position != filled.size())
        return std::nullopt;
    return values;
}

} // namespace vntd
