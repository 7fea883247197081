/*
 * Paints picture list lines and reports the size they need. Both paths get their text fields from
 * LayOut and the text's left edge from TextLeft, so the width asked for matches what is painted.
 * The painting itself goes in layers: background, picture, highlight, text, then focus frame.
 */
#include "widgets/ui/PictureRowDelegate.h"

#include <QPainter>

#include "platform/BitmapIds.h"
#include "platform/qt/QtText.h"
#include "widgets/PictureList.h"
#include "widgets/TabbedText.h"
#include "widgets/ui/ListBitmaps.h"
#include "widgets/ui/OwnerDrawnList.h"
#include "widgets/ui/RowHighlight.h"

namespace vnt {
namespace {

// The x of each field counts from the start of the text, so callers add TextLeft. Fields are
// measured after conversion to QString because that is the form drawn. With an average character
// of 6 pixels, the default stop distance is 48.
std::vector<TabbedField> LayOut(const PictureList& list, int row, const QFontMetrics& metrics) {
    // Owner-drawn lists expand a TAB without stops to eight average characters.
    return LayOutTabbedText(
        list.GetText(row), list.TabStops(), 8 * metrics.averageCharWidth(),
        [&metrics](std::string_view field) { return metrics.horizontalAdvance(ToQString(field)); });
}

} // namespace

PictureRowDelegate::PictureRowDelegate(const PictureList& list, ListBitmaps& bitmaps, QObject* parent)
    : QStyledItemDelegate(parent), m_list(list), m_bitmaps(bitmaps) {}

int PictureRowDelegate::TextLeft(int rowLeft) {
    // The row height doubles as the picture's width: a row starting at 0 has its text at 16 + 3 =
    // 19.
    return rowLeft + OwnerDrawnList::RowHeight + TextGap;
}

const QPixmap& PictureRowDelegate::PictureOf(int row) const {
    // A kind with no bitmap of its own shows the default entry picture rather than a hole.
    const QPixmap& picture = m_bitmaps.Get(m_list.PictureOf(row));
    return picture.isNull() ? m_bitmaps.Get(bitmaps::DefaultEntry) : picture;
}

void PictureRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    const int row = index.row();
    // The text comes from the list and not from the model index, so a row outside the list's count
    // has nothing to draw.
    if (row < 0 || row >= m_list.GetCount())
        return;
    const QRect rect = option.rect;
    painter->save();
    painter->fillRect(rect, option.palette.color(QPalette::Active, QPalette::Base));
    painter->drawPixmap(rect.left(), rect.top(), PictureOf(row));

    const int textLeft = TextLeft(rect.left());
    // The box starts one pixel before the text and ends on the row's last pixel. For a row from 0
    // to 199 it starts at 18 and is 199 - 19 + 2 = 182 wide. A row too narrow for text gives width
    // 0 instead of a negative one.
    const QRect textBox(textLeft - 1, rect.top(), std::max(rect.right() - textLeft + 2, 0), rect.height());
    // Begin must precede the text, since it sets the pen and font as well as filling the box.
    row_highlight::Begin(*painter, option, textBox);
    painter->setClipRect(textBox);
    const QFontMetrics metrics(option.font);
    for (const TabbedField& field : LayOut(m_list, row, metrics)) {
        const QRect place(textLeft + field.x, rect.top(),
                          metrics.horizontalAdvance(ToQString(field.text)) + 1, rect.height());
        painter->drawText(place, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          ToQString(field.text));
    }
    painter->setClipping(false);
    row_highlight::End(*painter, option, textBox);
    painter->restore();
}

QSize PictureRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    int width = TextLeft(0);
    const QFontMetrics metrics(option.font);
    if (index.row() >= 0 && index.row() < m_list.GetCount()) {
        const std::vector<TabbedField> fields = LayOut(m_list, index.row(), metrics);
        // The last field's x already includes everything before it, so adding its own width gives
        // the full extent: 19 + 60 + 40 = 119 for a field 40 wide at 60.
        if (!fields.empty())
            width += fields.back().x + metrics.horizontalAdvance(ToQString(fields.back().text));
    }
    return {width, OwnerDrawnList::RowHeight};
}

} // namespace vnt
