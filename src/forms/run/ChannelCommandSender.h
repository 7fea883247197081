#pragma once

#include "forms/script/CommandSender.h"

namespace vnt {

class OCommunicationChannel;

// Sends the interpreter's requests through the channel: creates the request
// with or without the duplicate check as its name says, adds the command and
// the data packets, and submits it. Notices go to the default window with the
// channel's default message unless the request names others.
class ChannelCommandSender final : public CommandSender {
public:
    ChannelCommandSender(OCommunicationChannel& channel, WindowHandle defaultWindow)
        : m_channel(channel), m_defaultWindow(defaultWindow) {}

    bool Send(const ServerRequest& request) override;

private:
    OCommunicationChannel& m_channel;
    WindowHandle m_defaultWindow;
};

} // namespace vnt
