#include "forms/documents/ui/RoomFocus.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace vnt {

RoomFocus::RoomFocus(QWidget& canvas, QMdiSubWindow& frame)
    : QObject(&canvas), m_canvas(canvas), m_frame(&frame) {
    connect(qApp, &QApplication::focusChanged, this, &RoomFocus::OnFocusChanged);
    connect(&frame, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates old, Qt::WindowStates now) {
                // After the frame has placed the focus by its own rules.
                if ((now & Qt::WindowActive) && !(old & Qt::WindowActive))
                    QMetaObject::invokeMethod(this, &RoomFocus::Restore, Qt::QueuedConnection);
            });
}

void RoomFocus::OnFocusChanged(QWidget* old, QWidget* now) {
    if (!now || !m_canvas.isAncestorOf(now) || !m_frame)
        return;
    // The user's moves go from a shown control of the room to another, or
    // are a click. The focus arriving from nowhere or from another window by
    // itself is the system's placing (a window activated), and so is the
    // focus leaving a control as it is hidden.
    const bool clicked = QApplication::mouseButtons() != Qt::NoButton;
    if (clicked || (old && m_frame->isAncestorOf(old) && old->isVisible()))
        m_last = now;
}

void RoomFocus::Restore() {
    QWidget* focus = QApplication::focusWidget();
    if (!m_last || m_last == focus || !m_last->isVisible() || !m_last->isEnabled())
        return;
    // Only while the room is still the active one and the user has not moved on.
    if (!m_frame || !m_frame->mdiArea() || m_frame->mdiArea()->activeSubWindow() != m_frame)
        return;
    if (focus && !m_frame->isAncestorOf(focus))
        return;
    m_last->setFocus(Qt::OtherFocusReason);
}

} // namespace vnt
