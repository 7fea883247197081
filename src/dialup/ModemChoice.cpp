/*
 * Lists the available modems and reads or changes the one in the service's phonebook entry, asking
 * the remote-access layer anew on each call and keeping no state of its own.
 */
#include "dialup/ModemChoice.h"

#include <algorithm>

#include "dialup/DialParameters.h"
#include "dialup/RemoteAccess.h"

namespace vnt {

namespace {

// The first call asks just for the count; BufferTooSmall is the expected answer when devices
// exist, and with another result the list stays empty.
std::vector<ras::RasDevInfo> Devices(RemoteAccess& access) {
    std::size_t count = 0;
    std::vector<ras::RasDevInfo> devices;
    if (access.RasEnumDevices(nullptr, count) == ras::error::BufferTooSmall)
        access.RasEnumDevices(&devices, count);
    return devices;
}

} // namespace

std::vector<std::string> ModemNames(RemoteAccess& access) {
    std::vector<std::string> names;
    for (const ras::RasDevInfo& device : Devices(access))
        names.push_back(device.deviceName);
    return names;
}

std::string EntryModem(RemoteAccess& access) {
    ras::RasEntry entry;
    if (access.RasGetEntryProperties(ServiceEntryName, entry) != ras::error::Success)
        return {};
    return entry.deviceName;
}

bool ApplyModemChoice(RemoteAccess& access, const std::string& modemName) {
    ras::RasEntry entry;
    if (access.RasGetEntryProperties(ServiceEntryName, entry) != ras::error::Success)
        return false;
    const std::vector<ras::RasDevInfo> devices = Devices(access);
    const auto device =
        std::find_if(devices.begin(), devices.end(),
                     [&modemName](const ras::RasDevInfo& info) { return info.deviceName == modemName; });
    if (device == devices.end())
        return false;
    // The entry read above is passed back as it was, so the modem changes while its other
    // properties, such as the number, are kept.
    return access.RasSetEntryProperties(ServiceEntryName, entry, *device) == ras::error::Success;
}

} // namespace vnt
