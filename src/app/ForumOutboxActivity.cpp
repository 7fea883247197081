/*
 * Lists the forum outbox by reading its folder anew on each call, with a file's name as the
 * entry's key. Act joins that key to the folder again to find the file to delete, while sending is
 * left to the hook.
 */
#include "app/ForumOutboxActivity.h"

#include <system_error>

namespace vnt {

std::vector<ActivityEntry> ForumOutboxActivity::Entries() const {
    std::vector<ActivityEntry> entries;
    const std::optional<std::filesystem::path> sending =
        m_hooks.sending ? m_hooks.sending() : std::optional<std::filesystem::path>();
    for (const std::filesystem::path& file : m_outbox.Files()) {
        ActivityEntry entry;
        entry.source = SourceName;
        entry.key = file.filename().string();
        entry.kind = "Forum";
        const ForumMessageRead read = ReadForumMessageFile(file);
        if (read.message) {
            entry.title =
                read.message->forum + " - " + read.message->recipient + ": " + read.message->subject;
        } else {
            // The chain stops at such a file until the user removes it.
            entry.title = entry.key;
            entry.state = ActivityState::Failed;
            entry.reason = "File danneggiato";
        }
        // Only the names are compared, so the folder part of the hook's path does not matter. Set
        // after the read, Sending wins over Failed.
        if (sending && sending->filename() == file.filename())
            entry.state = ActivityState::Sending;
        entries.push_back(std::move(entry));
    }
    return entries;
}

// SendNow and Retry both start the whole chain, whichever entry was chosen.
ActivityOutcome ForumOutboxActivity::Act(const ActivityEntry& entry, ActivityAction action) {
    if (action != ActivityAction::Remove)
        return m_hooks.sendAll ? m_hooks.sendAll() : ActivityOutcome{false, "Invio non disponibile"};
    const std::filesystem::path file = m_outbox.Folder() / entry.key;
    // Only a name the folder lists: the key never leaves the outbox.
    if (entry.key.find('/') != std::string::npos || file.filename() != entry.key)
        return {false, "Messaggio sconosciuto"};
    std::error_code error;
    // A file already gone gives false without an error and counts as removed, so the outbox is
    // still announced as changed.
    if (!std::filesystem::remove(file, error) && error)
        return {false, "Impossibile cancellare il file"};
    if (m_hooks.outboxChanged)
        m_hooks.outboxChanged();
    return {};
}

} // namespace vnt
