#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "forms/documents/FavouritesFile.h"
#include "widgets/PictureList.h"

namespace vnt {

class CommandSender;

// What the favourites dialog does, without its window: the list of
// favourites loaded from "SERVIZI.INI" (line text the description, entry
// label the service name, entry number the key number) and the changes the
// user makes, each written to the file at once. The count of favourites only
// grows while the dialog is open; it is recomputed by the next Load.
class FavouritesList {
public:
    static constexpr std::uint32_t EntryKind = 112;
    static constexpr const char* LimitText = "Raggiunto il limite massimo di servizi registrabili!";

    explicit FavouritesList(const std::filesystem::path& clientDirectory);

    // Reloads the list from the file.
    void Load();

    // False once 99 favourites were loaded or added in this opening.
    bool CanAdd() const { return m_count < FavouritesFile::MaxFavourites; }
    // Adds a favourite under the next number; an empty description becomes
    // the name. Gives its line, or -1 when the limit is reached or the name
    // is empty. Stored reports whether the file took it.
    int Add(const std::string& name, const std::string& description, bool* stored = nullptr);
    // Gives the line at index the new name and description (an empty one
    // becomes the name, as when adding); false without such a line, with an
    // empty name, or when the file refused it.
    bool Edit(int index, const std::string& name, const std::string& description);
    // Deletes the line's key and the line; false without such a line or when the file refused it.
    bool Remove(int index);
    // Sends "goto <name>" for the line; false without such a line or when no request was sent.
    bool GoTo(int index, CommandSender& sender) const;

    // The name and description the service choice dialog starts with.
    std::string NameAt(int index) const;
    std::string DescriptionAt(int index) const;

    PictureList& Lines() { return m_lines; }
    const PictureList& Lines() const { return m_lines; }
    std::size_t Count() const { return m_count; }
    std::uint32_t Highest() const { return m_highest; }
    const FavouritesFile& File() const { return m_file; }

private:
    FavouritesFile m_file;
    PictureList m_lines;
    std::size_t m_count = 0;
    std::uint32_t m_highest = 0;
};

} // namespace vnt
