#pragma once

#include "forms/model/ui/WidgetControlWindow.h"

namespace vnt {

class ItemCache;
class OFormControl;

// What the single-line and multi-line edit fields share: the description
// they were made from, clearing as setting an empty text, and showing a
// service item's text through SetText.
class TextFieldWindow : public WidgetControlWindow {
public:
    TextFieldWindow(QWidget* edit, const OFormControl& control, ItemCache& items)
        : WidgetControlWindow(edit), m_control(control), m_items(items) {}

    void Clear() override { SetText({}); }
    void ShowItem(std::uint32_t itemNumber) override;

protected:
    const OFormControl& Control() const { return m_control; }

private:
    const OFormControl& m_control;
    ItemCache& m_items;
};

} // namespace vnt
