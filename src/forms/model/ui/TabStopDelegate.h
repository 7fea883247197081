#pragma once

#include <QStyledItemDelegate>

#include <vector>

namespace vnt {

// Draws a list box line with its TAB fields at the list's tab stops (pixels),
// or every defaultInterval pixels where no stop applies.
class TabStopDelegate : public QStyledItemDelegate {
public:
    TabStopDelegate(std::vector<int> stops, int defaultInterval, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    std::vector<int> m_stops;
    int m_defaultInterval;
};

} // namespace vnt
