/*
 * Builds the activity list by comparing what the sources report now with the list of the previous
 * refresh. Refresh lays the failures remembered by id over the fresh entries and turns those that
 * vanished from their source into sent ones. Act passes the action to the entry's source, updates
 * the remembered failure and refreshes, so both must be settled before that refresh reads them.
 */
#include "app/ActivityModel.h"

#include <algorithm>
#include <set>

namespace vnt {

void ActivityModel::AddSource(ActivitySource& source) {
    m_sources.push_back(&source);
}

void ActivityModel::Refresh() {
    std::vector<ActivityEntry> fresh;
    std::set<std::string> present;
    for (ActivitySource* source : m_sources)
        for (ActivityEntry& entry : source->Entries()) {
            // Taken before the entry is moved into fresh, which may leave its strings empty.
            const std::string id = IdOf(entry);
            present.insert(id);
            if (auto failure = m_failures.find(id); failure != m_failures.end()) {
                entry.state = ActivityState::Failed;
                entry.reason = failure->second;
            }
            fresh.push_back(std::move(entry));
        }
    // Rows no source reports any more follow the current ones as sent. Rows already sent pass
    // through here at each refresh, which is what keeps them listed until they are removed or
    // cleared.
    for (ActivityEntry& old : m_entries)
        if (!present.contains(IdOf(old))) {
            m_failures.erase(IdOf(old));
            old.state = ActivityState::Sent;
            old.reason.clear();
            fresh.push_back(std::move(old));
        }
    m_entries = std::move(fresh);
}

std::size_t ActivityModel::PendingCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_entries.begin(), m_entries.end(),
                      [](const ActivityEntry& entry) { return entry.state != ActivityState::Sent; }));
}

ActivitySource* ActivityModel::SourceNamed(const std::string& name) const {
    for (ActivitySource* source : m_sources)
        if (source->Name() == name)
            return source;
    return nullptr;
}

ActivityOutcome ActivityModel::Act(std::size_t index, ActivityAction action) {
    if (index >= m_entries.size())
        return {false, "Nessuna voce scelta"};
    // A copy, because the erase and the refresh below change m_entries while the entry is still
    // needed.
    const ActivityEntry entry = m_entries[index];
    // A sent entry has left its queue, so removing it only touches this list and never reaches the
    // source.
    if (entry.state == ActivityState::Sent) {
        if (action == ActivityAction::Remove) {
            m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(index));
            return {};
        }
        return {false, "Gi\xE0 inviato"};
    }
    ActivitySource* source = SourceNamed(entry.source);
    if (!source)
        return {false, "Coda non disponibile"};
    const std::string id = IdOf(entry);
    // The previous failure ends with the new attempt; if that fails too, its reason is stored
    // before Refresh looks for it.
    m_failures.erase(id);
    ActivityOutcome outcome = source->Act(entry, action);
    if (action == ActivityAction::Remove && outcome.done) {
        // Gone by the user's hand, not sent: the next refresh must not list it as sent.
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(index));
    } else if (!outcome.done) {
        m_failures[id] = outcome.reason;
    }
    Refresh();
    return outcome;
}

void ActivityModel::ClearSent() {
    std::erase_if(m_entries, [](const ActivityEntry& entry) { return entry.state == ActivityState::Sent; });
}

std::string_view ActivityStateText(ActivityState state) {
    switch (state) {
    case ActivityState::Waiting:
        return "In attesa";
    case ActivityState::Sending:
        return "In invio";
    case ActivityState::Sent:
        return "Inviato";
    case ActivityState::Failed:
        return "Non riuscito";
    }
    return "";
}

} // namespace vnt
