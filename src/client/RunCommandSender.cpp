/*
 * Sends requests straight through until the run is ending, then refuses them when offline, sends
 * those with data or a waiting caller, and gathers the rest.
 */
#include "client/RunCommandSender.h"

#include "net/OCommunicationChannel.h"

namespace vnt {

bool RunCommandSender::Send(const ServerRequest& request) {
    if (!m_ending)
        return m_sender.Send(request);
    if (!m_channel.IsConnected())
        return false;
    if (request.waitsForAnswer || !request.data.empty())
        return m_sender.Send(request);
    // The separator goes before each command but the first: "A" and "B" become "A\nB".
    if (!m_gathered.empty())
        m_gathered += '\n';
    m_gathered += request.command;
    return true;
}

void RunCommandSender::SendGathered() {
    if (m_gathered.empty())
        return;
    ServerRequest request;
    request.name = request::EndVisitRoom;
    request.command = std::move(m_gathered);
    request.waitsForAnswer = false;
    m_gathered.clear();
    m_sender.Send(request);
}

} // namespace vnt
