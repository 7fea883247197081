#include "platform/qt/MdiArrange.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vnt {
namespace {

std::vector<QMdiSubWindow*> ArrangedWindows(QMdiArea& area) {
    std::vector<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : area.subWindowList(QMdiArea::StackingOrder)) {
        if (!window->isVisible() || window->isMinimized())
            continue;
        if (window->isMaximized())
            window->showNormal();
        windows.push_back(window);
    }
    return windows;
}

// The window at rect, grown to its minimum size and moved back inside room.
void PlaceInside(QMdiSubWindow& window, QRect rect, QSize room) {
    const QSize minimum = window.minimumSizeHint().expandedTo(window.minimumSize());
    rect.setSize(rect.size().expandedTo(minimum).boundedTo(room.expandedTo(minimum)));
    rect.moveLeft(std::clamp(rect.left(), 0, std::max(0, room.width() - rect.width())));
    rect.moveTop(std::clamp(rect.top(), 0, std::max(0, room.height() - rect.height())));
    window.setGeometry(rect);
}

} // namespace

void TileInside(QMdiArea& area) {
    const std::vector<QMdiSubWindow*> windows = ArrangedWindows(area);
    if (windows.empty())
        return;
    const QSize room = area.viewport()->size();
    const int count = static_cast<int>(windows.size());
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    const int rows = (count + columns - 1) / columns;
    for (int i = 0; i < count; ++i) {
        const int row = i / columns;
        const int column = i % columns;
        // The last row shares its width among the windows it holds.
        const int inRow = row == rows - 1 ? count - row * columns : columns;
        const int width = room.width() / inRow;
        const int height = room.height() / rows;
        PlaceInside(*windows[static_cast<std::size_t>(i)], QRect(column * width, row * height, width, height),
                    room);
    }
}

void CascadeInside(QMdiArea& area) {
    const std::vector<QMdiSubWindow*> windows = ArrangedWindows(area);
    if (windows.empty())
        return;
    const QSize room = area.viewport()->size();
    const int step = area.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &area) + 4;
    // Each window two thirds of the area, offset by a title bar from the last;
    // the cascade starts again at the top left when the next would leave it.
    const QSize size(std::max(room.width() * 2 / 3, 1), std::max(room.height() * 2 / 3, 1));
    int offset = 0;
    for (QMdiSubWindow* window : windows) {
        if (offset + size.width() > room.width() || offset + size.height() > room.height())
            offset = 0;
        PlaceInside(*window, QRect(QPoint(offset, offset), size), room);
        window->raise();
        offset += step;
    }
}

} // namespace vnt
