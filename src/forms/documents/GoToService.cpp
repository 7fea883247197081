/*
 * Wraps the typed name in a request and passes on whether it was sent.
 */
#include "forms/documents/GoToService.h"

#include "forms/script/CommandSender.h"
#include "forms/documents/NavigationRequests.h"

namespace vnt {

bool GoToService(std::string_view serviceName, CommandSender& sender) {
    return sender.Send(navigation::GoToRequest(serviceName));
}

} // namespace vnt
