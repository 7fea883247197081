#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "wire/RequestNames.h"

namespace vnt {

class CommandSender;
class Directories;

// The cache of numbered service items in "\ITEMS\" below the client
// directory. A file whose base name is the number is the item whatever its
// extension; items the client receives are stored as "<number>.ITM". Missing
// items are asked of the server with GETITEMCONTROL on behalf of a control.
class ItemCache {
public:
    struct Lookup {
        bool found = false;
        // The item's file, or the search pattern "...\ITEMS\<number>.*" when none.
        std::filesystem::path path;
    };

    ItemCache(const Directories& directories, CommandSender& sender)
        : m_directories(directories), m_sender(sender) {}

    // Where a received item is written: "<client>\ITEMS\<number>.ITM".
    std::filesystem::path ItemFilePath(std::uint32_t number) const;
    Lookup FindItemFile(std::uint32_t number) const;
    // "\ITEMS\SCARICA.GIF": shown while an item is being fetched.
    std::filesystem::path PlaceholderPicture() const;

    // Sends GETITEMCONTROL for the control, waiting for the answer that
    // makes the control look the item up again. False when nothing was sent.
    bool RequestItem(const RequestName& name, std::string_view formName, std::string_view controlName,
                     std::uint32_t number);

private:
    std::filesystem::path Folder() const;

    const Directories& m_directories;
    CommandSender& m_sender;
};

// GETITEMCONTROL "<form>" "<control>" <number>; double quotes inside the
// names are doubled so that they stay one text each.
std::string ItemControlCommand(std::string_view formName, std::string_view controlName, std::uint32_t number);

} // namespace vnt
