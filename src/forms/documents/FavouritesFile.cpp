#include "forms/documents/FavouritesFile.h"

#include <algorithm>
#include <limits>

#include "platform/Directories.h"

namespace vnt {

namespace {

// The key names fit a buffer of this many characters, each ended by a zero
// and the list by one more; names that do not fit whole are not read.
constexpr std::size_t KeyNameBuffer = 3000;
// A value is read into a buffer of this many characters, its zero included.
constexpr std::size_t ValueBuffer = 255;

} // namespace

FavouritesFile::FavouritesFile(const std::filesystem::path& clientDirectory)
    : m_file(ResolveCaseInsensitive(clientDirectory, FileName)) {}

std::string FavouritesFile::KeyOf(std::uint32_t number) {
    return "SRV" + std::to_string(number);
}

std::string FavouritesFile::ValueOf(std::string_view name, std::string_view description) {
    std::string value(name);
    value += SectionSign;
    value += description;
    return value;
}

std::uint32_t FavouritesFile::NumberOfKey(std::string_view key) {
    if (key.size() <= 3)
        return 0;
    std::uint64_t number = 0;
    for (const char c : key.substr(3)) {
        if (c < '0' || c > '9')
            break;
        // Saturates instead of wrapping, so a huge number cannot make the
        // next one small again.
        number = std::min<std::uint64_t>(number * 10 + static_cast<unsigned>(c - '0'),
                                         std::numeric_limits<std::uint32_t>::max());
    }
    return static_cast<std::uint32_t>(number);
}

FavouritesFile::Contents FavouritesFile::Load() const {
    Contents contents;
    std::size_t used = 1; // the list's final zero
    for (const std::string& key : m_file.KeyNames(Section)) {
        used += key.size() + 1;
        if (used > KeyNameBuffer)
            break;
        std::string value = m_file.GetString(Section, key);
        if (value.size() > ValueBuffer - 1)
            value.resize(ValueBuffer - 1);
        const std::uint32_t number = NumberOfKey(key);
        contents.highest = std::max(contents.highest, number);
        const std::size_t sign = value.find(SectionSign);
        if (sign == std::string::npos)
            continue;
        contents.favourites.push_back({number, value.substr(0, sign), value.substr(sign + 1)});
        if (contents.favourites.size() == MaxFavourites)
            break;
    }
    return contents;
}

bool FavouritesFile::Store(const Favourite& favourite) {
    return m_file.WriteString(Section, KeyOf(favourite.number),
                              ValueOf(favourite.name, favourite.description));
}

bool FavouritesFile::Remove(std::uint32_t number) {
    return m_file.DeleteKey(Section, KeyOf(number));
}

} // namespace vnt
