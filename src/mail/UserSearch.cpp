#include "mail/UserSearch.h"

#include "forms/script/CommandSender.h"

namespace vnt {

bool UserSearch::Search(const std::string& text) {
    if (text.empty())
        return false;
    m_results.clear();
    // Quotes inside the text are doubled so the text stays one argument.
    std::string quoted;
    for (const char c : text) {
        quoted.push_back(c);
        if (c == '"')
            quoted.push_back('"');
    }
    ServerRequest request;
    request.name = request::QueryUser;
    request.command = "QUERYUSER \"" + quoted + "\" ";
    return m_sender.Send(request);
}

void UserSearch::AddSearchResult(const std::string& description, const std::string& userName) {
    m_results.push_back({description, userName});
}

std::string UserSearch::RowText(const Found& found) {
    return found.description + '\t' + found.userName;
}

} // namespace vnt
