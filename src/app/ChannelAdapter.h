#pragma once

#include <memory>

#include "app/AppChannel.h"

namespace vnt {

class OCommunicationChannel;

// The shell's view of the communication channel: owns the channel object
// (deleting the adapter deletes the channel) and forwards to it.
class ChannelAdapter final : public AppChannel {
public:
    explicit ChannelAdapter(std::unique_ptr<OCommunicationChannel> channel);
    ~ChannelAdapter() override;

    bool IsConnected() const override;
    bool ConnectAndCertify() override;
    void CloseConnection() override;
    std::intptr_t HandleSocketMessage(std::uint32_t message, std::uintptr_t wParam,
                                      std::intptr_t lParam) override;
    std::uint32_t TimerPeriodMs() const override;
    void CheckTimeouts() override;
    void OnIdle() override;
    bool AnyRequestWaiting() const override;
    std::optional<std::string> CommandText(int handle) const override;
    AnswerDataBlocks DataBlocks(int handle) const override;
    void CompleteRequest(int handle) override;

    OCommunicationChannel& Channel() { return *m_channel; }

private:
    std::unique_ptr<OCommunicationChannel> m_channel;
};

} // namespace vnt
