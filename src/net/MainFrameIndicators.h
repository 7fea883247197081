#pragma once

namespace vnt {

// The main frame's status-bar indicators that the communication layer drives.
// The main frame implements it; the channel and the requests only switch them.
class MainFrameIndicators {
public:
    virtual ~MainFrameIndicators() = default;
    virtual void SetOnlineIndicator(bool on) = 0;
    virtual void SetWaitingIndicator(bool on) = 0;
    virtual void SetTransferIndicator(bool on) = 0;
};

} // namespace vnt
