/*
 * Gives a mail child window its minimum height and starting size.
 */
#include "mail/ui/CMailFrame.h"

namespace vnt {

CMailFrame::CMailFrame(MessageQueue& queue, QWidget* parent) : MdiChildFrame(queue, parent) {
    setMinimumHeight(MinimumTrackingHeight);
    resize(560, 420);
}

} // namespace vnt
