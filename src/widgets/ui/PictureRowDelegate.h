#pragma once

#include <QStyledItemDelegate>

namespace vnt {

class ListBitmaps;
class PictureList;

// Draws one line of a picture list: the picture of its entry's kind at the
// left edge, then the text with its TAB fields on the list's tab stops
// (counted from where the text starts), highlighted when selected.
class PictureRowDelegate : public QStyledItemDelegate {
public:
    PictureRowDelegate(const PictureList& list, ListBitmaps& bitmaps, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Where the text starts: after the picture and a small gap, so that the
    // text never touches a picture drawn edge to edge.
    static constexpr int TextGap = 3;
    static int TextLeft(int rowLeft);

private:
    const QPixmap& PictureOf(int row) const;

    const PictureList& m_list;
    ListBitmaps& m_bitmaps;
};

} // namespace vnt
