#include "app/ChannelRequest.h"

#include "app/AppChannel.h"

namespace vnt {

void ChannelRequest::Complete() {
    // A second completion would release a handle another request may hold by now.
    if (m_abandoned || m_completed)
        return;
    m_completed = true;
    m_channel.CompleteRequest(m_handle);
}

} // namespace vnt
