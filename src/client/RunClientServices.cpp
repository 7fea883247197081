#include "client/RunClientServices.h"

#include "app/ui/CMainFrame.h"
#include "client/ClientRun.h"
#include "forum/ui/ForumRegistration.h"

namespace vnt {

void RunClientServices::CompleteRequest(std::int32_t handle) {
    if (AppChannel* channel = m_run.App().Channel())
        channel->CompleteRequest(handle);
}

void RunClientServices::Disconnect() {
    // As "Disconnetti" does, so the indicators and timers follow.
    if (CMainFrame* frame = m_run.Frame())
        frame->Core().DisconnectFromService();
}

void RunClientServices::DeliverForumMessage(const ForumMessageFields& message) {
    if (m_forums)
        m_forums->DeliverForumMessage(message);
}

void RunClientServices::ShowFileInformation(const FileInformation& information) {
    if (m_forums)
        m_forums->ShowFileInformation(information);
}

void RunClientServices::ShowForumPolicy(const std::string& policy) {
    if (m_forums)
        m_forums->ShowForumPolicy(policy);
}

} // namespace vnt
