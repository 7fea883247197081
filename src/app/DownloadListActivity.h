#pragma once

#include <cstdint>
#include <functional>

#include "app/ActivitySource.h"

namespace vnt {

class Directories;

// The download list as the activity window lists it: the lines of dload.ini
// in queue order. Sending is the download manager's start; removing goes
// through the open download list when there is one (it rewrites the file),
// else straight to the file.
class DownloadListActivity final : public ActivitySource {
public:
    struct Hooks {
        // Starts the download queue; a failure says why it could not start.
        std::function<ActivityOutcome()> start;
        // True while the queue is fetching: its head is then on its way.
        std::function<bool()> fetching;
        // Removes the entry from the open list; false when no list is open.
        std::function<bool(std::uint32_t id, std::int32_t origin)> removeOpen;
    };

    static constexpr const char* SourceName = "trasferimenti";

    DownloadListActivity(const Directories& directories, Hooks hooks);

    std::string Name() const override { return SourceName; }
    std::vector<ActivityEntry> Entries() const override;
    ActivityOutcome Act(const ActivityEntry& entry, ActivityAction action) override;

private:
    const Directories& m_directories;
    Hooks m_hooks;
};

} // namespace vnt
