#pragma once

#include <string>

namespace vnt {

class Prompts;
class RemoteAccess;

// Creates the service's phonebook entry when it does not exist yet, for the
// first device the layer reports and the given access number; an existing
// entry is left as it is. No device: the user is told, nothing is created.
void UpdatePhonebookEntry(RemoteAccess& access, Prompts& prompts, const std::string& accessNumber);

} // namespace vnt
