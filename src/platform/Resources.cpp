/*
 * Finds string resources by binary search in the table from StringTable(), which must be in
 * ascending id order, and converts the UTF-8 text found to CP1252 on each call.
 */
#include "platform/Resources.h"

#include <algorithm>

#include "platform/Cp1252.h"
#include "platform/StringTable.h"

namespace vnt {
namespace {

const StringEntry* Find(unsigned id) {
    std::span<const StringEntry> table = StringTable();
    auto it = std::lower_bound(table.begin(), table.end(), id,
                               [](const StringEntry& entry, unsigned wanted) { return entry.id < wanted; });
    // lower_bound stops at the first id not below the wanted one, so a gap lands on a neighbour:
    // 98 finds the entry for 99. The end test must come before the dereference.
    return (it != table.end() && it->id == id) ? &*it : nullptr;
}

} // namespace

// An undefined id and a defined but empty text look the same here; HasString() tells them apart.
std::string LoadString(unsigned id) {
    const StringEntry* entry = Find(id);
    return entry ? Utf8ToCp1252(entry->utf8) : std::string();
}

bool HasString(unsigned id) {
    return Find(id) != nullptr;
}

} // namespace vnt
