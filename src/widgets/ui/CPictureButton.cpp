/*
 * Paints a push button entirely by hand from palette colours, the stored picture and the focus and
 * pressed state. SetIcon renders its icon into a pixmap and passes it to SetBitmap, which stores
 * the picture and schedules a repaint. paintEvent then builds frame, bevel, picture and caption
 * from the outside in, shrinking one rectangle as it goes, and copies the finished canvas to the
 * widget.
 */
#include "widgets/ui/CPictureButton.h"

#include <QIcon>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

namespace vnt {

CPictureButton::CPictureButton(QWidget* parent) : CPictureButton(QString(), parent) {}

CPictureButton::CPictureButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    setFont(ButtonFont());
    // The face is drawn whole by paintEvent; an erased background would only flicker.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAutoFillBackground(false);
}

QFont CPictureButton::ButtonFont() {
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Sans Serif")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(9);
    font.setBold(true);
    return font;
}

QSize CPictureButton::sizeHint() const {
    // setFixedSize leaves both limits equal, which is how a fixed button is recognised here.
    if (minimumSize() == maximumSize())
        return minimumSize();
    return QPushButton::sizeHint();
}

bool CPictureButton::SetBitmap(const QPixmap& picture) {
    if (picture.isNull())
        return false;
    m_picture = picture;
    update();
    return true;
}

bool CPictureButton::SetIcon(const QIcon& icon) {
    if (icon.isNull())
        return false;
    const int side = style()->pixelMetric(QStyle::PM_LargeIconSize, nullptr, this);
    QPixmap picture(side, side);
    // A new QPixmap has undefined content, so the face colour goes in first and shows through the
    // icon's transparent parts.
    picture.fill(palette().color(QPalette::Button));
    QPainter painter(&picture);
    icon.paint(&painter, picture.rect());
    // Painting has to end before SetBitmap copies the pixmap, because Qt does not share one that
    // still has an active painter.
    painter.end();
    return SetBitmap(picture);
}

void CPictureButton::paintEvent(QPaintEvent*) {
    if (m_picture.isNull())
        return;
    const QPalette& colours = palette();
    const QColor frame = colours.color(QPalette::WindowText);
    const QColor face = colours.color(QPalette::Button);
    const QColor highlight = colours.color(QPalette::Light);
    const QColor shadow = colours.color(QPalette::Dark);
    const bool focused = hasFocus();
    const bool pressed = isDown();

    QPixmap canvas(size());
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);

    QRect inner = rect().adjusted(1, 1, -1, -1);
    painter.setPen(frame);
    // A one-pixel pen draws one pixel beyond the given width and height, hence the -1. In a button
    // 40 wide, inner covers 1 to 38 and the outline falls on exactly those columns.
    painter.drawRect(inner.adjusted(0, 0, -1, -1));
    inner.adjust(1, 1, -1, -1);
    if (focused) {
        painter.drawRect(inner.adjusted(0, 0, -1, -1));
        inner.adjust(1, 1, -1, -1);
    }
    painter.fillRect(inner, face);

    if (pressed) {
        painter.fillRect(QRect(inner.left(), inner.top(), inner.width(), 1), shadow);
        painter.fillRect(QRect(inner.left(), inner.top(), 1, inner.height()), shadow);
    } else {
        painter.fillRect(QRect(inner.left(), inner.top(), inner.width(), 2), highlight);
        painter.fillRect(QRect(inner.left(), inner.top(), 2, inner.height()), highlight);
        // QRect::bottom() and right() are the last pixels inside, so starting one before them
        // covers the final two. Shadow comes after highlight and therefore wins the shared
        // corners.
        painter.fillRect(QRect(inner.left(), inner.bottom() - 1, inner.width(), 2), shadow);
        painter.fillRect(QRect(inner.right() - 1, inner.top(), 2, inner.height()), shadow);
    }

    const int shift = pressed ? 1 : 0;
    painter.setClipRect(inner);
    const int x = inner.left() + (inner.width() - m_picture.width()) / 2 + shift;
    int y;
    if (text().isEmpty())
        y = inner.top() + (inner.height() - m_picture.height()) / 2 + shift;
    else
        y = inner.top() + (focused ? 3 : 4) + shift;
    painter.drawPixmap(x, y, m_picture);

    if (!text().isEmpty()) {
        painter.setFont(font());
        painter.setPen(colours.color(QPalette::ButtonText));
        // The focus ring shrinks inner by one pixel on each side. The extra 1 here, like 3 instead
        // of 4 for the picture above, cancels that, so nothing jumps when focus changes.
        const int lower = (focused ? 1 : 0) + shift;
        const int height = painter.fontMetrics().height();
        const QRect line(inner.left() + shift, inner.bottom() - 10 - height / 2 + lower, inner.width(),
                         height);
        painter.drawText(line, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, text());
    }
    painter.end();

    QPainter screen(this);
    screen.drawPixmap(0, 0, canvas);
}

} // namespace vnt
