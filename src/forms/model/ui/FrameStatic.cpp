/*
 * Paints a static whose style code picks a colour and whether it is outlined or filled.
 */
#include "forms/model/ui/FrameStatic.h"

#include <QPainter>

#include "forms/script/Codes.h"

namespace vnt {

FrameStatic::FrameStatic(std::uint16_t style, QWidget* parent) : QWidget(parent), m_style(style) {}

void FrameStatic::paintEvent(QPaintEvent*) {
    QColor colour;
    bool filled = false;
    switch (m_style) {
    case codes::FrameBlack:
        colour = Qt::black;
        break;
    case codes::FrameBlackRectangle:
        colour = Qt::black;
        filled = true;
        break;
    case codes::FrameGrey:
        colour = QColor(128, 128, 128);
        break;
    case codes::FrameGreyRectangle:
        colour = QColor(128, 128, 128);
        filled = true;
        break;
    case codes::FrameWhite:
        colour = Qt::white;
        break;
    case codes::FrameWhiteRectangle:
        colour = Qt::white;
        filled = true;
        break;
    // Returning before a painter exists leaves the widget's background as it is.
    default:
        return;
    }
    QPainter painter(this);
    if (filled) {
        painter.fillRect(rect(), colour);
        return;
    }
    painter.setPen(colour);
    // With a one-pixel pen drawRect covers one pixel more than the given width and height, so a
    // 100 by 20 widget needs 99 by 19 to keep its right and bottom edges inside.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace vnt
