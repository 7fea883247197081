#pragma once

#include <QMdiSubWindow>
#include <QPointer>

namespace vnt {

// Gives a room's focus back to the control that had it when the user comes
// back to the room (Ctrl+Tab, Ctrl+F6, the window menu). The frame's own
// memory is not enough: when another room is shown maximised in its place,
// this one is hidden and its focus first moves on to the next control, which
// is what the frame would remember. Only the user's moves inside the room
// (from one widget to another) are kept.
class RoomFocus : public QObject {
public:
    RoomFocus(QWidget& canvas, QMdiSubWindow& frame);

private:
    void OnFocusChanged(QWidget* old, QWidget* now);
    void Restore();

    QWidget& m_canvas;
    QPointer<QMdiSubWindow> m_frame;
    QPointer<QWidget> m_last;
};

} // namespace vnt
