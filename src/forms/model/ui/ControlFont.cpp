#include "forms/model/ui/ControlFont.h"

#include <QFontMetrics>
#include <QStringList>

#include "forms/model/ui/RoomFont.h"
#include "platform/qt/QtText.h"

namespace vnt {

QFont ControlFont(const std::string& faceName, int height) {
    QFont font = RoomFont();
    if (!faceName.empty())
        font.setFamilies({ToQString(faceName), QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    if (height < 0) {
        font.setPixelSize(-height);
    } else if (height > 0) {
        // A cell height includes the leading above the letters: take the
        // largest size whose line still fits in it.
        int size = height;
        font.setPixelSize(size);
        while (size > 1 && QFontMetrics(font).height() > height)
            font.setPixelSize(--size);
    }
    return font;
}

} // namespace vnt
