#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "app/ActivitySource.h"
#include "forum/ForumOutbox.h"

namespace vnt {

// The forum outbox as the activity window lists it: one entry per .MSG file
// of the outbox folder, in the order the chain sends them. Sending is the
// forum outbox chain; removing deletes the file as the mailbox does.
class ForumOutboxActivity final : public ActivitySource {
public:
    struct Hooks {
        // Starts the forum outbox chain; a failure says why it could not start.
        std::function<ActivityOutcome()> sendAll;
        // The file whose "STOREMESSAGE" is on its way, if any.
        std::function<std::optional<std::filesystem::path>()> sending;
        // After a removal, so the mailbox lists the forum outbox again.
        std::function<void()> outboxChanged;
    };

    static constexpr const char* SourceName = "forum";

    ForumOutboxActivity(ForumOutbox outbox, Hooks hooks)
        : m_outbox(std::move(outbox)), m_hooks(std::move(hooks)) {}

    std::string Name() const override { return SourceName; }
    std::vector<ActivityEntry> Entries() const override;
    ActivityOutcome Act(const ActivityEntry& entry, ActivityAction action) override;

private:
    ForumOutbox m_outbox;
    Hooks m_hooks;
};

} // namespace vnt
