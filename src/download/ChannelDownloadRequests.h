#pragma once

#include "download/DownloadRequests.h"

namespace vnt {

class OCommunicationChannel;

// DownloadRequests over the communication channel: a checked name is
// refused while one of its code runs, an unchecked one is always allocated.
// Notifications for no window go to the default one (the main frame).
class ChannelDownloadRequests final : public DownloadRequests {
public:
    ChannelDownloadRequests(OCommunicationChannel& channel, WindowHandle defaultWindow)
        : m_channel(channel), m_defaultWindow(defaultWindow) {}

    int Submit(const RequestName& name, std::string_view command, std::uint32_t message,
               WindowHandle window) override;
    bool AnyAwaitingAnswer() const override;
    std::filesystem::path LastReceivedFile() const override;

private:
    OCommunicationChannel& m_channel;
    WindowHandle m_defaultWindow;
};

} // namespace vnt
