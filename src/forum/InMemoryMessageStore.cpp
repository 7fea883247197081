/*
 * Stores messages in a map from forum title and area name to a list of entries. Open selects the
 * pair that Add then writes to, while Messages can read a pair at any time, open or not.
 */
#include "forum/InMemoryMessageStore.h"

#include <algorithm>

namespace vnt {

bool InMemoryMessageStore::Open(const std::string& forumTitle, const std::string& areaName) {
    m_current = {forumTitle, areaName};
    // Indexing creates an empty list for a new pair and leaves an existing one untouched, so
    // opening again keeps earlier messages.
    m_areas[m_current];
    m_open = true;
    return true;
}

bool InMemoryMessageStore::Add(std::uint32_t number, const std::string& headerLine,
                               std::uint32_t parentNumber, const StoredMessageRecord& record,
                               const std::string& text) {
    if (!m_open)
        return false;
    std::vector<Entry>& entries = m_areas[m_current];
    Entry entry{number, headerLine, parentNumber, record, text};
    const auto same =
        std::find_if(entries.begin(), entries.end(), [number](const Entry& e) { return e.number == number; });
    // A repeated number is overwritten in place and keeps its position.
    if (same != entries.end())
        *same = std::move(entry);
    else
        entries.push_back(std::move(entry));
    return true;
}

const std::vector<InMemoryMessageStore::Entry>&
InMemoryMessageStore::Messages(const std::string& forumTitle, const std::string& areaName) const {
    // Gives the returned reference something lasting to point to when the pair is unknown.
    static const std::vector<Entry> none;
    const auto found = m_areas.find({forumTitle, areaName});
    return found == m_areas.end() ? none : found->second;
}

} // namespace vnt
