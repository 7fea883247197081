#pragma once

#include <functional>

#include "forms/run/ClientServices.h"

namespace vnt {

class ClientRun;
class ForumRegistration;
class MailActions;

// The client actions' services that this build has: completing a request by
// its handle, disconnecting, showing a cached item, the file information
// dialog, the mail windows' actions and the forum's dialogs. The others wait
// for their subsystems.
class RunClientServices final : public ClientServices {
public:
    explicit RunClientServices(ClientRun& run) : m_run(run) {}

    void CompleteRequest(std::int32_t handle) override;
    void ViewItem(std::uint32_t number, std::int32_t format) override;
    void SetItemViewer(std::function<void(std::uint32_t, std::int32_t)> viewer) {
        m_viewItem = std::move(viewer);
    }
    void Disconnect() override;
    void ShowFileInformation(const FileInformation& information) override;
    void SetFileInformationDialog(std::function<void(const FileInformation&)> dialog) {
        m_fileInformation = std::move(dialog);
    }
    void OpenNewMail(const std::string& recipient, const std::string& subject,
                     const std::string& notice) override;
    void ResendLastMail(const std::string& notice) override;
    void ForwardUserQueryAnswer(const std::string& description, const std::string& userName) override;

    void DeliverForumMessage(const ForumMessageFields& message) override;
    void ShowForumPolicy(const std::string& policy) override;

    // The mail and forum windows while they exist.
    void SetMail(MailActions* mail) { m_mail = mail; }
    void SetForums(ForumRegistration* forums) { m_forums = forums; }

private:
    ClientRun& m_run;
    MailActions* m_mail = nullptr;
    ForumRegistration* m_forums = nullptr;
    std::function<void(std::uint32_t, std::int32_t)> m_viewItem;
    std::function<void(const FileInformation&)> m_fileInformation;
};

} // namespace vnt
