/*
 * Puts a caption and a bitmap on a picture button, the bitmap coming from a program resource or
 * from a cached service item. ShowItem goes through lookup, read, signature check and decoding in
 * that order, and any step that fails returns before SetBitmap, so the button keeps the picture it
 * had.
 */
#include "forms/model/ui/PictureButtonWindow.h"

#include <QPixmap>

#include "forms/model/ItemCache.h"
#include "forms/model/OFormControl.h"
#include "forms/model/ui/ItemRequest.h"
#include "platform/FileBytes.h"
#include "platform/Resources.h"
#include "platform/qt/PictureDecoder.h"
#include "platform/qt/PngFile.h"
#include "platform/qt/QtText.h"
#include "widgets/ui/CPictureButton.h"

namespace vnt {

PictureButtonWindow::PictureButtonWindow(CPictureButton* button, const OFormControl& control,
                                         ItemCache& items)
    : WidgetControlWindow(button), m_control(control), m_items(items) {}

void PictureButtonWindow::SetText(const std::string& text) {
    if (auto* button = As<CPictureButton>()) {
        button->setText(ToQString(text));
        button->update();
    }
}

std::string PictureButtonWindow::GetText() const {
    const auto* button = As<CPictureButton>();
    return button ? FromQString(button->text()) : std::string();
}

bool PictureButtonWindow::LoadResource(int resourceId) {
    auto* button = As<CPictureButton>();
    // Zero and negative ids mean no resource; testing them here also keeps a negative id from
    // becoming a huge unsigned one.
    if (!button || resourceId <= 0)
        return false;
    const std::filesystem::path path = BitmapPath(static_cast<unsigned>(resourceId));
    if (path.empty())
        return false;
    // The program's own resources are PNG files, read by Qt itself.
    return button->SetBitmap(LoadPngFile(path));
}

void PictureButtonWindow::ShowItem(std::uint32_t itemNumber) {
    auto* button = As<CPictureButton>();
    if (!button)
        return;
    const ItemCache::Lookup lookup = m_items.FindItemFile(itemNumber);
    if (!lookup.found) {
        RequestControlItem(m_items, m_control, request::GetItemControlButton, itemNumber);
        // No placeholder is shown; the bitmap appears when ShowItem is called again with the item
        // in the cache.
        return;
    }
    const std::optional<std::string> bytes = ReadFileBytes(lookup.path);
    if (!bytes) {
        ShowControlError(m_control, ids::OutOfMemory);
        return;
    }
    // The size comes first so that both index reads stay inside the data. The signature is checked
    // before DecodePicture, so another picture format is refused here whether or not the decoder
    // could read it.
    if (bytes->size() < 2 || (*bytes)[0] != 'B' || (*bytes)[1] != 'M') {
        ShowControlError(m_control, ids::WrongFormat);
        return;
    }
    const QImage picture = DecodePicture(*bytes);
    if (picture.isNull()) {
        // A file that says "BM" but holds no bitmap is as wrong as a GIF.
        ShowControlError(m_control, ids::WrongFormat);
        return;
    }
    button->SetBitmap(QPixmap::fromImage(picture));
}

} // namespace vnt
