#pragma once

#include <string>
#include <vector>

namespace vnt {

class RemoteAccess;

// The modems the layer reports, by name, for the preferences' modem list.
std::vector<std::string> ModemNames(RemoteAccess& access);
// The modem of the service's phonebook entry; empty when there is no entry.
std::string EntryModem(RemoteAccess& access);
// Carries the chosen modem into the service's phonebook entry directly
// through the entry's properties. False when the entry or the modem is
// unknown or the entry cannot be written.
bool ApplyModemChoice(RemoteAccess& access, const std::string& modemName);

} // namespace vnt
