/*
 * Turns a resource id into a pixmap by loading the bitmap file it resolves to.
 */
#include "mail/ui/MailBitmaps.h"

#include <QString>

#include "platform/Resources.h"

namespace vnt {

QPixmap MailBitmap(unsigned id) {
    const std::filesystem::path path = BitmapPath(id);
    return path.empty() ? QPixmap() : QPixmap(QString::fromStdString(path.string()));
}

} // namespace vnt
