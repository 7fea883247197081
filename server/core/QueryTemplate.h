#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vntd {

// The query text of one of our own forms, with a question mark where the
// client puts a value the user entered. The client sends the text filled in;
// Match recovers the values so they can be bound as parameters, and refuses
// any text that is not this template filled in, so a query text is never
// taken as SQL. A value inside a quoted literal has its single quotes doubled
// by the client, and comes back with them single.
class QueryTemplate {
public:
    explicit QueryTemplate(std::string_view text);

    std::size_t PlaceholderCount() const { return m_literals.size() - 1; }
    std::optional<std::vector<std::string>> Match(std::string_view filled) const;

private:
    std::vector<std::string> m_literals; // the text around the question marks
    std::vector<bool> m_quoted;          // per placeholder: inside a quoted literal
};

} // namespace vntd
