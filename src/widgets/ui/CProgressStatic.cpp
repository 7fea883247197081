/*
 * Draws a percentage bar that can take over the place of an existing control. Attach and SetPos
 * store the range, position and colours and ask for a repaint; Text and paintEvent each clamp the
 * position again when they read it.
 */
#include "widgets/ui/CProgressStatic.h"

#include <QLayout>
#include <QPainter>

#include <algorithm>

namespace vnt {

CProgressStatic::CProgressStatic(QWidget* parent) : QWidget(parent) {}

bool CProgressStatic::Attach(QWidget* control, int range, QColor bar, QColor text) {
    if (!control || !control->parentWidget())
        return false;
    QWidget* parent = control->parentWidget();
    setParent(parent);
    // replaceWidget hands the old layout item to the caller, who must delete it. The control
    // itself survives and is only hidden.
    if (parent->layout() && parent->layout()->indexOf(control) >= 0)
        delete parent->layout()->replaceWidget(control, this);
    else
        setGeometry(control->geometry());
    control->hide();
    m_range = range;
    m_position = std::min(m_position, m_range);
    m_bar = bar;
    m_text = text;
    show();
    update();
    return true;
}

void CProgressStatic::SetPos(int position) {
    // Only the upper end is cut here. A negative position is stored as given and drawn as 0%.
    m_position = std::min(position, m_range);
    update();
}

QString CProgressStatic::Text() const {
    const int position = std::clamp(m_position, 0, EffectiveRange());
    // The product is widened because position * 100 can overflow an int. Division drops the
    // fraction: 199 of 200 shows 99%, and a range of 0 counts as 1.
    return QString::asprintf("%3d%%",
                             static_cast<int>(static_cast<long long>(position) * 100 / EffectiveRange()));
}

void CProgressStatic::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    if (inner.isEmpty())
        return;

    const int range = EffectiveRange();
    const int position = std::clamp(m_position, 0, range);
    const int filledWidth = static_cast<int>(static_cast<long long>(position) * inner.width() / range);
    const QRect filled(inner.left(), inner.top(), filledWidth, inner.height());
    const QRect empty(inner.left() + filledWidth, inner.top(), inner.width() - filledWidth, inner.height());
    const QString label = Text();

    // The label is drawn twice at the same place, each time clipped to one part, so a digit
    // crossing the edge changes colour exactly there.
    painter.setClipRect(filled);
    painter.fillRect(filled, m_bar);
    painter.setPen(m_text);
    painter.drawText(inner, Qt::AlignCenter, label);

    painter.setClipRect(empty);
    painter.fillRect(empty, m_text);
    painter.setPen(m_bar);
    painter.drawText(inner, Qt::AlignCenter, label);
}

} // namespace vnt
