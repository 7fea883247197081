/*
 * Keeps a picture list in memory and the favourites file in step. Load fills the lines and both
 * counters from the file; later changes touch one line and one key, without rereading. Each line's
 * entry carries its key number, so Edit and Remove reach the right key whatever the line's
 * position. Load must run before Add: with the counters still at zero, Add would write over key
 * SRV1.
 */
#include "forms/documents/FavouritesList.h"

#include <limits>

#include "forms/script/CommandSender.h"
#include "forms/documents/NavigationRequests.h"

namespace vnt {

FavouritesList::FavouritesList(const std::filesystem::path& clientDirectory) : m_file(clientDirectory) {}

void FavouritesList::Load() {
    m_lines.ResetContent();
    const FavouritesFile::Contents contents = m_file.Load();
    for (const Favourite& favourite : contents.favourites)
        m_lines.AddEntry(favourite.description, EntryKind, favourite.name, favourite.number);
    m_count = contents.favourites.size();
    // This can exceed every number in the list: with SRV2 well formed and SRV7 lacking the section
    // sign, only SRV2 gets a line, yet the next Add takes SRV8.
    m_highest = contents.highest;
}

int FavouritesList::Add(const std::string& name, const std::string& description, bool* stored) {
    if (stored)
        *stored = false;
    // At the largest number there is no next one that would sort after it.
    if (!CanAdd() || name.empty() || m_highest == std::numeric_limits<std::uint32_t>::max())
        return -1;
    const Favourite favourite{m_highest + 1, name, description.empty() ? name : description};
    ++m_count;
    ++m_highest;
    const int index = m_lines.AddEntry(favourite.description, EntryKind, favourite.name, favourite.number);
    const bool written = m_file.Store(favourite);
    if (stored)
        *stored = written;
    return index;
}

bool FavouritesList::Edit(int index, const std::string& name, const std::string& description) {
    OListEntry* entry = m_lines.GetEntry(index);
    if (!entry || name.empty())
        return false;
    // As when adding: a line is never left without text.
    const std::string shown = description.empty() ? name : description;
    entry->label = name;
    m_lines.ReplaceEntry(index, shown);
    return m_file.Store({entry->number, name, shown});
}

bool FavouritesList::Remove(int index) {
    const OListEntry* entry = m_lines.GetEntry(index);
    if (!entry)
        return false;
    // The key is deleted while the entry holding its number still exists, since the next call
    // removes its line.
    const bool removed = m_file.Remove(entry->number);
    m_lines.RemoveLine(index);
    return removed;
}

bool FavouritesList::GoTo(int index, CommandSender& sender) const {
    const OListEntry* entry = m_lines.GetEntry(index);
    return entry && sender.Send(navigation::FavouriteRequest(entry->label));
}

std::string FavouritesList::NameAt(int index) const {
    const OListEntry* entry = m_lines.GetEntry(index);
    return entry ? entry->label : std::string();
}

std::string FavouritesList::DescriptionAt(int index) const {
    return m_lines.GetCount() > index && index >= 0 ? m_lines.GetText(index) : std::string();
}

} // namespace vnt
