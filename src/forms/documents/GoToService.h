#pragma once

#include <string_view>

namespace vnt {

class CommandSender;

// The go-to dialog's confirmation: asks the server for the service typed by
// the user ("GO <name>"). False when no request was sent (one is already
// running); the dialog closes all the same.
bool GoToService(std::string_view serviceName, CommandSender& sender);

} // namespace vnt
