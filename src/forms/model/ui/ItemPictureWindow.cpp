/*
 * Turns an item number into a picture on the view: a cache hit is loaded from its file, a miss
 * sends a request and shows the placeholder at once. Nothing here waits for the answer, so
 * ShowItem has to be called again afterwards.
 */
#include "forms/model/ui/ItemPictureWindow.h"

#include "forms/model/ui/ItemPictureView.h"
#include "forms/model/ui/ItemRequest.h"
#include "forms/model/ItemCache.h"
#include "forms/model/OFormControl.h"

namespace vnt {

ItemPictureWindow::ItemPictureWindow(ItemPictureView* view, const OFormControl& control, ItemCache& items)
    : WidgetControlWindow(view), m_control(control), m_items(items) {}

void ItemPictureWindow::Clear() {
    if (auto* view = As<ItemPictureView>())
        view->Free();
}

void ItemPictureWindow::ShowItem(std::uint32_t itemNumber) {
    auto* view = As<ItemPictureView>();
    if (!view)
        return;
    const ItemCache::Lookup lookup = m_items.FindItemFile(itemNumber);
    if (lookup.found) {
        // The result is not used: a cached file that does not decode leaves the view empty and is
        // not requested again.
        view->Load(lookup.path);
        return;
    }
    RequestControlItem(m_items, m_control, request::GetItemControl, itemNumber);
    view->Load(m_items.PlaceholderPicture());
}

} // namespace vnt
