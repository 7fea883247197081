#pragma once

#include "forms/model/ui/WidgetControlWindow.h"

namespace vnt {

class CPictureButton;
class ItemCache;
class OFormControl;

// The picture button's window: a caption over its icon or bitmap resource,
// or over the bitmap of a service item. An item must be a Windows bitmap
// file ("BM"); anything else is refused with "Formato non corretto". A
// missing item is asked with GETITEMCONTROL (name code 37).
class PictureButtonWindow final : public WidgetControlWindow {
public:
    PictureButtonWindow(CPictureButton* button, const OFormControl& control, ItemCache& items);

    void SetText(const std::string& text) override;
    std::string GetText() const override;
    void ShowItem(std::uint32_t itemNumber) override;
    // The icon or bitmap resource of the description; false when there is none.
    bool LoadResource(int resourceId);

private:
    const OFormControl& m_control;
    ItemCache& m_items;
};

} // namespace vnt
