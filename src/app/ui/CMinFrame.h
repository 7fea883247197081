#pragma once

#include <QMdiSubWindow>

namespace vnt {

// The child frame of the mailbox and the download manager: caption, system
// menu and minimize box only, fixed size. It first appears minimized without
// taking the activation; an explicit Activate restores and activates it.
class CMinFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit CMinFrame(QWidget* parent = nullptr);

    // The first showing: minimized, not activated.
    void ShowInitially();
    // A user's explicit request ("Posta elettronica", "Gestore trasferimenti").
    void Activate();
};

} // namespace vnt
