/*
 * Supplies the default room font and measures any font into the base units that scale form
 * positions to pixels.
 */
#include "forms/model/ui/RoomFont.h"

#include <QFontMetrics>
#include <QString>
#include <QStringList>

namespace vnt {

QFont RoomFont() {
    QFont font;
    font.setFamilies(
        {QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    return font;
}

DialogUnits DialogUnitsOf(const QFont& font) {
    const QFontMetrics metrics(font);
    const int letters =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    DialogUnits units;
    // Rounds letters / 52 to the nearest integer: 312 pixels give 12, then 13 / 2 = 6; 338 give
    // 13, then 14 / 2 = 7.
    units.x = (letters / 26 + 1) / 2;
    units.y = metrics.height();
    if (units.x <= 0)
        units.x = 1;
    if (units.y <= 0)
        units.y = 1;
    return units;
}

} // namespace vnt
