/*
 * Paints the selection under a line's text and the focus frame over it. A delegate calls Begin,
 * draws its text with the pen and font left on the painter, then calls End with the same box.
 * Neither call restores the painter, so the delegate saves and restores it around the pair.
 */
#include "widgets/ui/RowHighlight.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace vnt::row_highlight {

void Begin(QPainter& painter, const QStyleOptionViewItem& option, const QRect& textBox) {
    const QPalette& colours = option.palette;
    const bool selected = option.state & QStyle::State_Selected;
    if (selected)
        painter.fillRect(textBox, colours.color(QPalette::Active, QPalette::Highlight));
    // The Active colour group is used throughout, so a selected line keeps its colours when its
    // window is inactive.
    painter.setPen(colours.color(QPalette::Active, selected ? QPalette::HighlightedText : QPalette::Text));
    painter.setFont(option.font);
}

void End(QPainter& painter, const QStyleOptionViewItem& option, const QRect& textBox) {
    if (!(option.state & QStyle::State_HasFocus))
        return;
    const bool selected = option.state & QStyle::State_Selected;
    QStyleOptionFocusRect focus;
    focus.rect = textBox;
    focus.state = option.state;
    focus.backgroundColor =
        option.palette.color(QPalette::Active, selected ? QPalette::Highlight : QPalette::Base);
    // An option may carry no widget; the application's style then draws the frame.
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, option.widget);
}

} // namespace vnt::row_highlight
