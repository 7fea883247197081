#include "widgets/ui/OutlineRowDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

#include "platform/qt/QtText.h"
#include "widgets/OutlineList.h"
#include "widgets/ui/ListBitmaps.h"
#include "widgets/ui/OwnerDrawnList.h"

namespace vnt {

OutlineRowDelegate::OutlineRowDelegate(const OutlineList& list, ListBitmaps& bitmaps, QObject* parent)
    : QStyledItemDelegate(parent), m_list(list), m_bitmaps(bitmaps) {}

void OutlineRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    const std::optional<OutlineRow> row = m_list.Row(index.row());
    if (!row)
        return;
    constexpr int column = OwnerDrawnList::RowHeight;
    const QRect rect = option.rect;
    const QPalette& colours = option.palette;
    painter->save();
    painter->fillRect(rect, colours.color(QPalette::Active, QPalette::Base));

    int x = rect.left();
    for (std::uint32_t glyph : row->columns) {
        if (glyph != 0)
            painter->drawPixmap(x, rect.top(), m_bitmaps.Get(glyph));
        x += column;
    }
    painter->drawPixmap(x, rect.top(), m_bitmaps.Get(row->picture));
    x += column + TextGap;

    const QString text = ToQString(row->text);
    const QFontMetrics metrics(option.font);
    const QRect textBox(x, rect.top(), metrics.horizontalAdvance(text) + 4, rect.height());
    const bool selected = option.state & QStyle::State_Selected;
    if (selected)
        painter->fillRect(textBox, colours.color(QPalette::Active, QPalette::Highlight));
    painter->setPen(colours.color(QPalette::Active, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(option.font);
    painter->drawText(textBox.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      text);
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.rect = textBox;
        focus.state = option.state;
        focus.backgroundColor =
            colours.color(QPalette::Active, selected ? QPalette::Highlight : QPalette::Base);
        const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, option.widget);
    }
    painter->restore();
}

QSize OutlineRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const std::optional<OutlineRow> row = m_list.Row(index.row());
    const int columns = row ? static_cast<int>(row->columns.size()) + 1 : 1;
    const int text = row ? QFontMetrics(option.font).horizontalAdvance(ToQString(row->text)) + 4 : 0;
    return {columns * OwnerDrawnList::RowHeight + TextGap + text, OwnerDrawnList::RowHeight};
}

} // namespace vnt
