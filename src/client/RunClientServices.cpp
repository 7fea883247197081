#include "client/RunClientServices.h"

#include "app/ui/CMainFrame.h"
#include "client/ClientRun.h"

namespace vnt {

void RunClientServices::CompleteRequest(std::int32_t handle) {
    if (AppChannel* channel = m_run.App().Channel())
        channel->CompleteRequest(handle);
}

void RunClientServices::ViewItem(std::uint32_t number, std::int32_t format) {
    if (m_viewItem)
        m_viewItem(number, format);
}

void RunClientServices::Disconnect() {
    // As "Disconnetti" does, so the indicators and timers follow.
    if (CMainFrame* frame = m_run.Frame())
        frame->Core().DisconnectFromService();
}

} // namespace vnt
