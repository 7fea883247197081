/*
 * Turns one download command into one channel request: it obtains a handle, attaches the command
 * text and submits the request with the message and window that will be notified. A failure in
 * either of the first two steps comes back as NoRequest.
 */
#include "download/ChannelDownloadRequests.h"

#include "net/OCommunicationChannel.h"
#include "net/ORequest.h"

namespace vnt {

int ChannelDownloadRequests::Submit(const RequestName& name, std::string_view command, std::uint32_t message,
                                    WindowHandle window) {
    const int handle = name.checked
                           ? m_channel.CreateRequest(ORequest::ClientKind, name.code, name.priority)
                           : m_channel.AllocateRequest(ORequest::ClientKind, name.code, name.priority);
    // Every negative handle becomes NoRequest, so callers need to compare with one value only.
    if (handle < 0)
        return NoRequest;
    if (!m_channel.AddCommand(handle, command)) {
        // Not submitted yet: completing it only frees the handle.
        m_channel.CompleteRequest(handle);
        return NoRequest;
    }
    m_channel.Submit(handle, true, message, window == NoWindow ? m_defaultWindow : window);
    return handle;
}

bool ChannelDownloadRequests::AnyAwaitingAnswer() const {
    return m_channel.AnyAwaitingAnswer();
}

std::filesystem::path ChannelDownloadRequests::LastReceivedFile() const {
    return m_channel.Requests().LastReceivedFilePath();
}

} // namespace vnt
