#pragma once

#include "forms/run/ClientServices.h"

namespace vnt {

class ClientRun;
class ForumRegistration;

// The client actions' services that this build has: completing a request by
// its handle, disconnecting and the forum's dialogs. The others wait for
// their subsystems.
class RunClientServices final : public ClientServices {
public:
    explicit RunClientServices(ClientRun& run) : m_run(run) {}

    void CompleteRequest(std::int32_t handle) override;
    void Disconnect() override;
    void DeliverForumMessage(const ForumMessageFields& message) override;
    void ShowFileInformation(const FileInformation& information) override;
    void ShowForumPolicy(const std::string& policy) override;

    void SetForums(ForumRegistration* forums) { m_forums = forums; }

private:
    ClientRun& m_run;
    ForumRegistration* m_forums = nullptr;
};

} // namespace vnt
