/*
 * Paints a list line in two passes: the style draws the item without its text, then the text is
 * split at its tabs and each field is drawn at its own offset. The same item font serves for
 * measuring and drawing, so the computed offsets match what appears.
 */
#include "forms/model/ui/TabStopDelegate.h"

#include <QApplication>
#include <QPainter>

#include "platform/qt/QtText.h"
#include "widgets/TabbedText.h"

namespace vnt {

TabStopDelegate::TabStopDelegate(std::vector<int> stops, int defaultInterval, QObject* parent)
    : QStyledItemDelegate(parent), m_stops(std::move(stops)), m_defaultInterval(defaultInterval) {}

void TabStopDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QString text = item.text;
    // With the text left in, the style would draw the whole line underneath the separate fields.
    item.text.clear();
    const QWidget* widget = option.widget;
    // The option may carry no widget; the application's style then stands in.
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

    const QFontMetrics metrics(item.font);
    const auto width = [&](std::string_view field) { return metrics.horizontalAdvance(ToQString(field)); };
    const bool selected = item.state & QStyle::State_Selected;
    painter->save();
    painter->setFont(item.font);
    painter->setPen(item.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
    for (const TabbedField& field : LayOutTabbedText(FromQString(text), m_stops, m_defaultInterval, width)) {
        // Offsets count from the left edge of the text area, and only that edge moves, so a field
        // may run on to the area's right end.
        QRect cell = area.adjusted(field.x, 0, 0, 0);
        painter->drawText(cell, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, ToQString(field.text));
    }
    painter->restore();
}

} // namespace vnt
