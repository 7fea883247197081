#pragma once

#include <string>
#include <vector>

namespace vnt {

class CommandSender;

// The user search's exchange: "QUERYUSER" with the search text, answered by
// one action 5045 per subscriber found.
class UserSearch {
public:
    struct Found {
        std::string description;
        std::string userName;
    };

    explicit UserSearch(CommandSender& sender) : m_sender(sender) {}

    // Empties the results and asks the server; false when the text is empty
    // or no request could be made.
    bool Search(const std::string& text);
    void AddSearchResult(const std::string& description, const std::string& userName);
    const std::vector<Found>& Results() const { return m_results; }
    // "description TAB name", as the list shows a result.
    static std::string RowText(const Found& found);

private:
    CommandSender& m_sender;
    std::vector<Found> m_results;
};

} // namespace vnt
