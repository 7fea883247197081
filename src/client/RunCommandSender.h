#pragma once

#include <string>

#include "forms/run/ChannelCommandSender.h"

namespace vnt {

// The interpreter's requests through the channel for one run. Once the run
// is ending, a request finds the channel as it is: the rooms' forms, closed
// with the application, would otherwise ask to reconnect just to say
// "ENDVISIT" to a service the user already left. While it ends, the requests
// nobody waits for (every closing window's end of visit) are gathered and go
// as one request, so a dozen open rooms cannot fill the request table.
class RunCommandSender final : public CommandSender {
public:
    RunCommandSender(OCommunicationChannel& channel, WindowHandle defaultWindow)
        : m_channel(channel), m_sender(channel, defaultWindow) {}

    bool Send(const ServerRequest& request) override;
    void SetEnding() { m_ending = true; }
    // Sends what was gathered while ending, as one request.
    void SendGathered();

private:
    OCommunicationChannel& m_channel;
    ChannelCommandSender m_sender;
    bool m_ending = false;
    std::string m_gathered;
};

} // namespace vnt
