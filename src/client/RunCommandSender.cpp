#include "client/RunCommandSender.h"

#include "net/OCommunicationChannel.h"

namespace vnt {

bool RunCommandSender::Send(const ServerRequest& request) {
    if (m_ending && !m_channel.IsConnected())
        return false;
    return m_sender.Send(request);
}

} // namespace vnt
