#pragma once

#include "forms/run/ClientServices.h"

namespace vnt {

class ClientRun;

// The client actions' services that this build has: completing a request by
// its handle and disconnecting. The others wait for their subsystems.
class RunClientServices final : public ClientServices {
public:
    explicit RunClientServices(ClientRun& run) : m_run(run) {}

    void CompleteRequest(std::int32_t handle) override;
    void Disconnect() override;

private:
    ClientRun& m_run;
};

} // namespace vnt
