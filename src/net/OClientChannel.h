#pragma once

#include "net/OCommunicationChannel.h"

namespace vnt {

// The client side of the communication channel. It adds nothing to the
// channel; it is the level the TCP/IP channel derives from.
class OClientChannel : public OCommunicationChannel {
public:
    using OCommunicationChannel::OCommunicationChannel;
};

} // namespace vnt
