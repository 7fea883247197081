/*
 * Sends the request for a named service and passes on the sender's result.
 */
#include "GoToService.h"

#include "CommandSender.h"
#include "NavigationRequests.h"

namespace vnt {

bool GoToService(std::string_view serviceName, CommandSender& sender) {
    return sender.Send(navigation::GoToRequest(serviceName));
}

} // namespace vnt
