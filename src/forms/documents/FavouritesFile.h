#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ProfileFile.h"

namespace vnt {

// One favourite service as "SERVIZI.INI" keeps it: key "SRV<number>", value
// name, section sign (0xA7), description.
struct Favourite {
    std::uint32_t number = 0;
    std::string name;
    std::string description;

    bool operator==(const Favourite&) const = default;
};

// The favourite services file of the client directory, section "Services",
// read as a whole and written key by key. Numbers only grow: a new favourite
// takes the highest number read plus one, so a deleted number is never
// reused while the higher ones remain.
class FavouritesFile {
public:
    static constexpr const char* FileName = "SERVIZI.INI";
    static constexpr const char* Section = "Services";
    static constexpr char SectionSign = '\xA7';
    static constexpr std::size_t MaxFavourites = 99;

    struct Contents {
        // At most MaxFavourites, in file order.
        std::vector<Favourite> favourites;
        // The highest key number among the keys read (0 when none).
        std::uint32_t highest = 0;
    };

    // The file is found whatever the letter case of its name (a folder
    // copied from Windows may spell it "Servizi.ini").
    explicit FavouritesFile(const std::filesystem::path& clientDirectory);

    // A missing file gives no favourites; a value without the section sign
    // is skipped (and left in the file), but its key number still counts.
    Contents Load() const;
    // Writes (or rewrites) the key of the favourite's number; false when the
    // file cannot be written.
    bool Store(const Favourite& favourite);
    bool Remove(std::uint32_t number);
    const std::string& LastError() const { return m_file.LastError(); }
    const std::filesystem::path& Path() const { return m_file.Path(); }

    static std::string KeyOf(std::uint32_t number);
    static std::string ValueOf(std::string_view name, std::string_view description);
    // The number a key name carries: the decimal digits after its first three
    // characters (0 when there are none).
    static std::uint32_t NumberOfKey(std::string_view key);

private:
    ProfileFile m_file;
};

} // namespace vnt
