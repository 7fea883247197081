#pragma once

#include <QPixmap>

namespace vnt {

// A bitmap resource as a pixmap; null when the resource is missing.
QPixmap MailBitmap(unsigned id);

} // namespace vnt
