#include "widgets/ui/OutlineRowDelegate.h"

#include <QPainter>

#include "platform/qt/QtText.h"
#include "widgets/OutlineList.h"
#include "widgets/ui/ListBitmaps.h"
#include "widgets/ui/OwnerDrawnList.h"
#include "widgets/ui/RowHighlight.h"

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
    painter->save();
    painter->fillRect(rect, option.palette.color(QPalette::Active, QPalette::Base));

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
    row_highlight::Begin(*painter, option, textBox);
    painter->drawText(textBox.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      text);
    row_highlight::End(*painter, option, textBox);
    painter->restore();
}

QSize OutlineRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const std::optional<OutlineRow> row = m_list.Row(index.row());
    const int columns = row ? static_cast<int>(row->columns.size()) + 1 : 1;
    const int text = row ? QFontMetrics(option.font).horizontalAdvance(ToQString(row->text)) + 4 : 0;
    return {columns * OwnerDrawnList::RowHeight + TextGap + text, OwnerDrawnList::RowHeight};
}

} // namespace vnt
