/*
 * Hands the item's text or its placeholder to the derived field's own SetText.
 */
#include "forms/model/ui/TextFieldWindow.h"

#include "forms/model/ui/ItemText.h"

namespace vnt {

void TextFieldWindow::ShowItem(std::uint32_t itemNumber) {
    if (const std::optional<std::string> text = ItemTextFor(m_items, m_control, itemNumber))
        SetText(*text);
}

} // namespace vnt
