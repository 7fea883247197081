#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "app/ActivitySource.h"

namespace vnt {

// The rows of the activity window: the entries of every source, read again
// on each refresh. An entry that leaves its queue by itself has travelled and
// stays listed as sent; one the user removes goes at once. A send or retry
// that could not start marks its entry failed, with the reason, until the
// next attempt.
class ActivityModel {
public:
    // The sources outlive the model.
    void AddSource(ActivitySource& source);

    void Refresh();
    const std::vector<ActivityEntry>& Entries() const { return m_entries; }
    // Entries still waiting, being sent or failed.
    std::size_t PendingCount() const;

    // Acts on the entry at the index of the last refresh, then refreshes.
    ActivityOutcome Act(std::size_t index, ActivityAction action);
    // Sent entries are no longer listed.
    void ClearSent();

private:
    static std::string IdOf(const ActivityEntry& entry) { return entry.source + '\n' + entry.key; }
    ActivitySource* SourceNamed(const std::string& name) const;

    std::vector<ActivitySource*> m_sources;
    std::vector<ActivityEntry> m_entries;
    std::map<std::string, std::string> m_failures; // id -> reason
};

std::string_view ActivityStateText(ActivityState state);

} // namespace vnt
