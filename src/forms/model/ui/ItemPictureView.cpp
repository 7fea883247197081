/*
 * Load, Free and SetBackground only change the stored state and call update(); the drawing happens
 * later in paintEvent, which works from m_picture, m_background and m_border alone. A null
 * m_picture is the empty state.
 */
#include "forms/model/ui/ItemPictureView.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/qt/PictureDecoder.h"

namespace vnt {

ItemPictureView::ItemPictureView(bool border, QWidget* parent)
    : QWidget(parent), m_background(192, 192, 192), m_border(border) {}

bool ItemPictureView::Load(const std::filesystem::path& path) {
    // The path is kept even when decoding fails, so after a false result Path() still names that
    // file.
    m_path = path;
    m_picture = LoadPictureFile(path);
    update();
    return !m_picture.isNull();
}

void ItemPictureView::Free() {
    m_picture = QImage();
    m_path.clear();
    update();
}

void ItemPictureView::SetBackground(const QColor& colour) {
    m_background = colour;
    update();
}

void ItemPictureView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect inside = m_border ? rect().adjusted(1, 1, -1, -1) : rect();
    painter.fillRect(inside, m_background);
    if (!m_picture.isNull()) {
        painter.setClipRect(inside);
        painter.drawImage(inside.topLeft(), m_picture);
        painter.setClipping(false);
    }
    if (m_border) {
        painter.setPen(Qt::black);
        // The outline takes one pixel more than the rectangle's size, so a 100 by 50 widget draws
        // 99 by 49 to keep its right and bottom edges visible.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void ItemPictureView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        Q_EMIT DoubleClicked();
}

} // namespace vnt
