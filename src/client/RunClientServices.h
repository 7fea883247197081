#pragma once

#include <functional>

#include "forms/run/ClientServices.h"

namespace vnt {

class ClientRun;

// The client actions' services that this build has: completing a request by
// its handle, disconnecting and showing a cached item. The others wait for
// their subsystems.
class RunClientServices final : public ClientServices {
public:
    explicit RunClientServices(ClientRun& run) : m_run(run) {}

    void CompleteRequest(std::int32_t handle) override;
    void ViewItem(std::uint32_t number, std::int32_t format) override;
    void SetItemViewer(std::function<void(std::uint32_t, std::int32_t)> viewer) { m_viewItem = std::move(viewer); }
    void Disconnect() override;

private:
    ClientRun& m_run;
    std::function<void(std::uint32_t, std::int32_t)> m_viewItem;
};

} // namespace vnt
