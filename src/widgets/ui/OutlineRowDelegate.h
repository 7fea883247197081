#pragma once

#include <QStyledItemDelegate>

namespace vnt {

class ListBitmaps;
class OutlineList;

// Draws one line of an outline list: its 16-pixel glyph columns, the node's
// picture, then the text, in the highlight colours when the line is selected.
class OutlineRowDelegate : public QStyledItemDelegate {
public:
    OutlineRowDelegate(const OutlineList& list, ListBitmaps& bitmaps, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Room between the picture and the text, so the text never touches a full-width picture.
    static constexpr int TextGap = 3;

private:
    const OutlineList& m_list;
    ListBitmaps& m_bitmaps;
};

} // namespace vnt
