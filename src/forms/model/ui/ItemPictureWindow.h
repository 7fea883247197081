#pragma once

#include "forms/model/ui/WidgetControlWindow.h"

namespace vnt {

class ItemCache;
class ItemPictureView;
class OFormControl;

// The item picture's window: shows the cached picture of its item, or
// "\ITEMS\SCARICA.GIF" while GETITEMCONTROL (name code 7) fetches it; the
// answer's script shows the item again once it is in the cache.
class ItemPictureWindow final : public WidgetControlWindow {
public:
    ItemPictureWindow(ItemPictureView* view, const OFormControl& control, ItemCache& items);

    void Clear() override;
    void ShowItem(std::uint32_t itemNumber) override;

private:
    const OFormControl& m_control;
    ItemCache& m_items;
};

} // namespace vnt
