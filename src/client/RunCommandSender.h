#pragma once

#include "forms/run/ChannelCommandSender.h"

namespace vnt {

// The interpreter's requests through the channel for one run. Once the run
// is ending, a request finds the channel as it is: the rooms' forms, closed
// with the application, would otherwise ask to reconnect just to say
// "ENDVISIT" to a service the user already left.
class RunCommandSender final : public CommandSender {
public:
    RunCommandSender(OCommunicationChannel& channel, WindowHandle defaultWindow)
        : m_channel(channel), m_sender(channel, defaultWindow) {}

    bool Send(const ServerRequest& request) override;
    void SetEnding() { m_ending = true; }

private:
    OCommunicationChannel& m_channel;
    ChannelCommandSender m_sender;
    bool m_ending = false;
};

} // namespace vnt
