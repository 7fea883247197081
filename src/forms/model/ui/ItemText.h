#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vnt {

class ItemCache;
class OFormControl;

// The text an edit field shows for a service item: the cached file's whole
// content; or, when the item is not cached yet, "In scaricamento..." while
// GETITEMCONTROL (name code 8) fetches it. Nothing when the cached file
// cannot be read (the user has been told).
std::optional<std::string> ItemTextFor(ItemCache& items, const OFormControl& control, std::uint32_t number);

inline constexpr const char* ItemTextPlaceholder = "In scaricamento...";

} // namespace vnt
