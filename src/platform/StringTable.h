#pragma once

#include <span>
#include <string_view>

namespace vnt {

// One string resource as written in the source: UTF-8, converted to CP1252
// when loaded. The table is sorted by id, without duplicates.
struct StringEntry {
    unsigned id;
    std::string_view utf8;
};

std::span<const StringEntry> StringTable();

} // namespace vnt
