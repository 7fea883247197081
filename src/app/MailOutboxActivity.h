#pragma once

#include <functional>

#include "app/ActivitySource.h"

namespace vnt {

class Directories;

// The mail outbox as the activity window lists it: one entry per key of the
// outbox index whose mail file is there. Sending is the mailbox's outbox
// chain ("Invia posta in casella"); removing deletes the mail file and its key
// as the mailbox does.
class MailOutboxActivity final : public ActivitySource {
public:
    struct Hooks {
        // Starts the outbox chain; a failure says why it could not start.
        std::function<ActivityOutcome()> sendAll;
        // True while the chain is sending: the first entry is then on its way.
        std::function<bool()> sending;
        // After a removal, so the mailbox lists the outbox again.
        std::function<void()> outboxChanged;
    };

    static constexpr const char* SourceName = "posta";

    MailOutboxActivity(const Directories& directories, Hooks hooks);

    std::string Name() const override { return SourceName; }
    std::vector<ActivityEntry> Entries() const override;
    ActivityOutcome Act(const ActivityEntry& entry, ActivityAction action) override;

private:
    const Directories& m_directories;
    Hooks m_hooks;
};

} // namespace vnt
