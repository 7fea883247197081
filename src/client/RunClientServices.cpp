/*
 * Passes each service call on to the part of the run that carries it out: the application's
 * channel, the frame's core, a viewer or dialog callback, or the mail and forum windows. The
 * target is tested at the moment of the call, so a request that comes before its target is set, or
 * after it was cleared, does nothing.
 */
#include "client/RunClientServices.h"

#include "app/ui/CMainFrame.h"
#include "client/ClientRun.h"
#include "mail/MailActions.h"
#include "forum/ui/ForumRegistration.h"

namespace vnt {

void RunClientServices::CompleteRequest(std::int32_t handle) {
    if (AppChannel* channel = m_run.App().Channel())
        channel->CompleteRequest(handle);
}

void RunClientServices::ViewItem(std::uint32_t number, std::int32_t format) {
    // Calling an empty std::function throws std::bad_function_call, so a viewer that was not set,
    // or was taken back, is skipped here.
    if (m_viewItem)
        m_viewItem(number, format);
}

void RunClientServices::ShowFileInformation(const FileInformation& information) {
    if (m_fileInformation)
        m_fileInformation(information);
}

void RunClientServices::Disconnect() {
    // As "Disconnetti" does, so the indicators and timers follow.
    if (CMainFrame* frame = m_run.Frame())
        frame->Core().DisconnectFromService();
}

void RunClientServices::OpenNewMail(const std::string& recipient, const std::string& subject,
                                    const std::string& notice) {
    if (m_mail)
        m_mail->OpenNewMail(recipient, subject, notice);
}

void RunClientServices::ResendLastMail(const std::string& notice) {
    if (m_mail)
        m_mail->ResendLastMail(notice);
}

void RunClientServices::ForwardUserQueryAnswer(const std::string& description, const std::string& userName) {
    if (m_mail)
        m_mail->ForwardUserQueryAnswer(description, userName);
}

void RunClientServices::DeliverForumMessage(const ForumMessageFields& message) {
    if (m_forums)
        m_forums->DeliverForumMessage(message);
}

void RunClientServices::ShowForumPolicy(const std::string& policy) {
    if (m_forums)
        m_forums->ShowForumPolicy(policy);
}

} // namespace vnt
