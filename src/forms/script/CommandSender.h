#pragma once

#include "forms/script/ServerRequest.h"

namespace vnt {

// Where the interpreter's requests go: the application implements it over
// the channel, tests record what would be sent. Send is false when no request
// could be created (a full table, a closed channel, or one of the same name
// still running for a checked name); nothing was sent then.
class CommandSender {
public:
    virtual ~CommandSender() = default;
    virtual bool Send(const ServerRequest& request) = 0;
};

} // namespace vnt
