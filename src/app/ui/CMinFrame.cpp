/*
 * Sets up a child frame without maximize or close buttons that can be shown minimized and later
 * restored.
 */
#include "app/ui/CMinFrame.h"

#include <QMdiArea>

namespace vnt {

CMinFrame::CMinFrame(QWidget* parent)
    : QMdiSubWindow(parent, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setOption(QMdiSubWindow::RubberBandResize, false);
}

void CMinFrame::ShowInitially() {
    showMinimized();
}

void CMinFrame::Activate() {
    showNormal();
    // Outside an MDI area the frame is only restored.
    if (QMdiArea* area = mdiArea())
        area->setActiveSubWindow(this);
}

} // namespace vnt
