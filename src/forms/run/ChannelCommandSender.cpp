/*
 * Builds a channel request step by step under one handle and submits it only when every part was
 * added. A true result means the request was submitted, not that the server has answered.
 */
#include "forms/run/ChannelCommandSender.h"

#include "net/OCommunicationChannel.h"
#include "net/ORequest.h"
#include "platform/WindowMessages.h"

namespace vnt {

bool ChannelCommandSender::Send(const ServerRequest& request) {
    const RequestName& name = request.name;
    const int handle = name.checked
                           ? m_channel.CreateRequest(ORequest::ClientKind, name.code, name.priority)
                           : m_channel.AllocateRequest(ORequest::ClientKind, name.code, name.priority);
    // No handle was given out, so there is nothing to give back.
    if (handle < 0) {
        return false;
    }
    // Once a step fails, built stays false and the && skips the remaining channel calls; the loops
    // just run out.
    bool built = !request.file || m_channel.AddFile(handle, *request.file);
    built = built && m_channel.AddCommand(handle, request.command);
    for (const RequestData& data : request.data) {
        built = built && m_channel.AddData(handle, data.bytes.data(), data.bytes.size(), data.tag);
    }
    for (const RequestFile& file : request.files) {
        built = built && m_channel.AddFile(handle, file.path, file.name);
    }
    if (!built) {
        // Not yet submitted, so completing it only gives the handle back.
        m_channel.CompleteRequest(handle);
        return false;
    }
    // From here on the handle is no longer given back by this method.
    m_channel.Submit(handle, request.waitsForAnswer, request.notifyMessage.value_or(msg::RequestNotify),
                     request.notifyWindow.value_or(m_defaultWindow));
    return true;
}

} // namespace vnt
