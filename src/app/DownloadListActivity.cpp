/*
 * Turns the saved download list into activity entries and carries out the actions chosen on them.
 * Entries reads the file afresh on each call and gives each line a text key; Act parses that key
 * back to find the line to remove. No list is held here between calls, so a change to the key
 * format has to be made in KeyOf and ParseKey together.
 */
#include "app/DownloadListActivity.h"

#include <charconv>
#include <optional>

#include "download/DloadListFile.h"
#include "platform/Directories.h"

namespace vnt {

namespace {

// "origin:id", the pair that identifies a download entry.
std::string KeyOf(const ODloadItem& item) {
    return std::to_string(item.origin) + ':' + std::to_string(item.id);
}

struct ItemKey {
    std::int32_t origin = 0;
    std::uint32_t id = 0;
};

// Accepts just what KeyOf writes: "-1:42" gives origin -1 and id 42. A missing colon, an empty
// number, an overflowing one or text after the id, as in "5:7x", gives nullopt.
std::optional<ItemKey> ParseKey(const std::string& key) {
    ItemKey parsed;
    const char* end = key.data() + key.size();
    auto [afterOrigin, originError] = std::from_chars(key.data(), end, parsed.origin);
    if (originError != std::errc{} || afterOrigin == end || *afterOrigin != ':')
        return std::nullopt;
    auto [afterId, idError] = std::from_chars(afterOrigin + 1, end, parsed.id);
    if (idError != std::errc{} || afterId != end)
        return std::nullopt;
    return parsed;
}

std::string KindOf(DloadSection section) {
    switch (section) {
    case DloadSection::Mail:
        return "Posta in arrivo";
    case DloadSection::Messages:
        return "Messaggio";
    case DloadSection::Items:
    case DloadSection::Files:
        break;
    }
    return "Trasferimento";
}

} // namespace

DownloadListActivity::DownloadListActivity(const Directories& directories, Hooks hooks)
    : m_directories(directories), m_hooks(std::move(hooks)) {}

std::vector<ActivityEntry> DownloadListActivity::Entries() const {
    std::vector<ActivityEntry> entries;
    const auto path = DloadListPath(m_directories);
    if (path.empty())
        return entries;
    for (const ODloadItem& item : DloadListFile(path).Load()) {
        ActivityEntry entry;
        entry.source = SourceName;
        entry.key = KeyOf(item);
        entry.kind = KindOf(item.section);
        entry.title = item.name + " (" + std::to_string(item.size) + " KB)";
        entries.push_back(std::move(entry));
    }
    // The list is in queue order, so only its first entry can be the one being fetched.
    if (!entries.empty() && m_hooks.fetching && m_hooks.fetching())
        entries.front().state = ActivityState::Sending;
    return entries;
}

ActivityOutcome DownloadListActivity::Act(const ActivityEntry& entry, ActivityAction action) {
    // Any action but Remove starts the whole queue; the entry itself is not looked at.
    if (action != ActivityAction::Remove)
        return m_hooks.start ? m_hooks.start() : ActivityOutcome{false, "Trasferimenti non disponibili"};
    const auto key = ParseKey(entry.key);
    if (!key)
        return {false, "Trasferimento sconosciuto"};
    // The open list goes first because it rewrites the file; the file is edited here only when the
    // hook is absent or returns false.
    if (m_hooks.removeOpen && m_hooks.removeOpen(key->id, key->origin))
        return {};
    const auto path = DloadListPath(m_directories);
    // Erase gets the full line when the list still has it, otherwise an item with just the id and
    // origin from the key.
    ODloadItem item;
    item.id = key->id;
    item.origin = key->origin;
    for (const ODloadItem& listed : DloadListFile(path).Load())
        if (listed.Matches(key->id, key->origin))
            item = listed;
    if (path.empty() || !DloadListFile(path).Erase(item))
        return {false, "Impossibile aggiornare " + std::string(DloadListFile::FileName)};
    return {};
}

} // namespace vnt
