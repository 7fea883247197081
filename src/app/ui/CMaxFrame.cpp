/*
 * Maximizes the child frame again whenever it is about to be activated or has been shown, clearing
 * a minimized state in the second case.
 */
#include "app/ui/CMaxFrame.h"

#include <QShowEvent>

namespace vnt {

CMaxFrame::CMaxFrame(QWidget* parent) : QMdiSubWindow(parent) {
    connect(this, &QMdiSubWindow::aboutToActivate, this, [this] {
        if (!isMaximized())
            showMaximized();
    });
}

void CMaxFrame::showEvent(QShowEvent* event) {
    QMdiSubWindow::showEvent(event);
    if (!isMaximized())
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
}

} // namespace vnt
