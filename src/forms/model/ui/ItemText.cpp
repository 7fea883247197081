/*
 * Looks an item up in the cache and returns its file's bytes, or asks for the item and returns the
 * placeholder without waiting.
 */
#include "forms/model/ui/ItemText.h"

#include "forms/model/ui/ItemRequest.h"
#include "forms/model/ItemCache.h"
#include "forms/model/OFormControl.h"
#include "platform/FileBytes.h"

namespace vnt {

std::optional<std::string> ItemTextFor(ItemCache& items, const OFormControl& control, std::uint32_t number) {
    const ItemCache::Lookup lookup = items.FindItemFile(number);
    if (!lookup.found) {
        RequestControlItem(items, control, request::GetItemControlSecond, number);
        return std::string(ItemTextPlaceholder);
    }
    std::optional<std::string> text = ReadFileBytes(lookup.path);
    if (!text)
        ShowControlError(control, ids::OutOfMemory);
    // After a failed read this is the empty optional, which makes TextFieldWindow::ShowItem leave
    // the field as it is.
    return text;
}

} // namespace vnt
