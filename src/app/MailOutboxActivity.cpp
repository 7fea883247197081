/*
 * Lists the outgoing mail from the outbox index and removes or sends it on request. Entries reads
 * the index and checks the disk on each call, so the list follows the files without a cache. The
 * mail number, written as digits, is the key that Act reads back to delete the message.
 */
#include "app/MailOutboxActivity.h"

#include <charconv>
#include <system_error>

#include "mail/MailFolder.h"
#include "mail/MailIndex.h"
#include "mail/MailStore.h"
#include "platform/Directories.h"

namespace vnt {

namespace {

// "who TAB date TAB subject" as "who: subject".
std::string TitleOf(const std::string& columns) {
    // "ufficio\toggi\tCiao" has tabs at 7 and 12 and gives "ufficio: Ciao". With one tab only the
    // first column is returned, with none the whole text.
    const auto firstTab = columns.find('\t');
    if (firstTab == std::string::npos)
        return columns;
    const auto secondTab = columns.find('\t', firstTab + 1);
    const std::string who = columns.substr(0, firstTab);
    if (secondTab == std::string::npos)
        return who;
    return who + ": " + columns.substr(secondTab + 1);
}

} // namespace

MailOutboxActivity::MailOutboxActivity(const Directories& directories, Hooks hooks)
    : m_directories(directories), m_hooks(std::move(hooks)) {}

std::vector<ActivityEntry> MailOutboxActivity::Entries() const {
    std::vector<ActivityEntry> entries;
    const std::string folder = OutboxFolder.folder;
    for (const MailIndexRow& row : ReadMailIndexRows(m_directories.ClientPath(OutboxFolder.indexFile))) {
        // The error_code overload keeps exists from throwing; a file that cannot be checked is
        // skipped like a missing one.
        std::error_code error;
        const auto file = m_directories.ClientPath(folder + MailFileName(row.number));
        if (file.empty() || !std::filesystem::exists(file, error))
            continue; // a key without its mail file is not sent by the chain either
        ActivityEntry entry;
        entry.source = SourceName;
        entry.key = MailNumberDigits(row.number);
        entry.kind = "Posta";
        entry.title = TitleOf(row.columns);
        entries.push_back(std::move(entry));
    }
    if (!entries.empty() && m_hooks.sending && m_hooks.sending())
        entries.front().state = ActivityState::Sending;
    return entries;
}

ActivityOutcome MailOutboxActivity::Act(const ActivityEntry& entry, ActivityAction action) {
    // Sending takes the whole outbox, whichever entry was chosen.
    if (action != ActivityAction::Remove)
        return m_hooks.sendAll ? m_hooks.sendAll() : ActivityOutcome{false, "Invio non disponibile"};
    std::uint32_t number = 0;
    const auto* end = entry.key.data() + entry.key.size();
    if (std::from_chars(entry.key.data(), end, number).ptr != end)
        return {false, "Messaggio sconosciuto"};
    DeleteStoredMail(m_directories, number, OutboxFolder);
    // Called after the deletion, so that a mailbox reading the outbox again no longer finds the
    // message.
    if (m_hooks.outboxChanged)
        m_hooks.outboxChanged();
    return {};
}

} // namespace vnt
