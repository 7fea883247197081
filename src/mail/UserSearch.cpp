/*
 * Sends a user search and collects the answers. Send returns before the answers are complete: each
 * one is added to the results as it is reported.
 */
#include "mail/UserSearch.h"

#include "forms/script/CommandSender.h"
#include "mail/CommandText.h"

namespace vnt {

bool UserSearch::Search(const std::string& text) {
    if (text.empty())
        return false;
    // Emptied before sending, so old rows do not mix with new answers; an empty text returns
    // earlier and keeps them.
    m_results.clear();
    ServerRequest request;
    request.name = request::QueryUser;
    // Quotes inside the text are doubled so it stays one argument.
    request.command = "QUERYUSER " + QuotedCommandText(text) + " ";
    return m_sender.Send(request);
}

void UserSearch::AddSearchResult(const std::string& description, const std::string& userName) {
    m_results.push_back({description, userName});
}

std::string UserSearch::RowText(const Found& found) {
    return found.description + '\t' + found.userName;
}

} // namespace vnt
