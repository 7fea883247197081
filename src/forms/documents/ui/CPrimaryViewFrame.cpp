/*
 * Keeps the frame maximised by two routes: AdjustShowCommand rewrites the show commands it is
 * given, and the aboutToActivate handler maximises a frame about to become active in another
 * state, such as an icon.
 */
#include "forms/documents/ui/CPrimaryViewFrame.h"

namespace vnt {

CPrimaryViewFrame::CPrimaryViewFrame(MessageQueue& queue, QWidget* parent) : MdiChildFrame(queue, parent) {
    connect(this, &QMdiSubWindow::aboutToActivate, this, [this] {
        if (!isMaximized())
            showMaximized();
    });
}

ShowCommand CPrimaryViewFrame::AdjustShowCommand(ShowCommand requested) {
    switch (requested) {
    case ShowCommand::Hide:
    case ShowCommand::MinimizedNoActivate:
        return requested;
    case ShowCommand::Minimized:
        return ShowCommand::MinimizedNoActivate;
    case ShowCommand::Normal:
    case ShowCommand::Maximized:
        break;
    }
    return ShowCommand::Maximized;
}

} // namespace vnt
