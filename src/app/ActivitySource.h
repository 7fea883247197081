#pragma once

#include <string>
#include <vector>

namespace vnt {

// Where an entry of the activity window stands.
enum class ActivityState { Waiting, Sending, Sent, Failed };

enum class ActivityAction { SendNow, Retry, Remove };

// One thing waiting to travel: a queued mail, a download list line...
struct ActivityEntry {
    // The source's name and the entry's key inside it identify the entry.
    std::string source;
    std::string key;
    std::string kind;  // "Posta", "Trasferimento"...
    std::string title; // recipient and subject, file name...
    ActivityState state = ActivityState::Waiting;
    std::string reason; // why it failed
};

// What an action did: done, or failed and why.
struct ActivityOutcome {
    bool done = true;
    std::string reason;
};

// A queue the activity window lists. It reads the files its owner writes and
// acts through the same commands the owner's menus use; it keeps no state of
// its own, so every listing is what the files say now.
class ActivitySource {
public:
    virtual ~ActivitySource() = default;
    virtual std::string Name() const = 0;
    virtual std::vector<ActivityEntry> Entries() const = 0;
    virtual ActivityOutcome Act(const ActivityEntry& entry, ActivityAction action) = 0;
};

} // namespace vnt
