/*
 * Gives the MDI child its reduced caption flags and turns its first visible showing into a
 * minimised one.
 */
#include "download/ui/CDloadFrame.h"

namespace vnt {

CDloadFrame::CDloadFrame(MessageQueue& queue, QWidget* parent) : MdiChildFrame(queue, parent) {
    setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint);
    setOption(QMdiSubWindow::RubberBandResize, false);
}

ShowCommand CDloadFrame::AdjustShowCommand(ShowCommand requested) {
    // Hide passes through without using up the first showing.
    if (m_shown || requested == ShowCommand::Hide)
        return requested;
    m_shown = true;
    return ShowCommand::MinimizedNoActivate;
}

} // namespace vnt
