/*
 * Makes sure the service's phonebook entry exists, building one from the first dialling device and
 * the given access number. It returns early if the name is taken or no device can be listed.
 */
#include "dialup/UpdatePhonebookEntry.h"

#include <vector>

#include "dialup/DialParameters.h"
#include "dialup/RemoteAccess.h"
#include "platform/Prompts.h"

namespace vnt {

void UpdatePhonebookEntry(RemoteAccess& access, Prompts& prompts, const std::string& accessNumber) {
    if (access.RasValidateEntryName(ServiceEntryName) == ras::error::AlreadyExists)
        return;
    std::size_t count = 0;
    // The call without a buffer is only a probe, and BufferTooSmall is the answer that means
    // devices exist. Success here means a count of 0, so it leads to the message as well.
    if (access.RasEnumDevices(nullptr, count) != ras::error::BufferTooSmall) {
        MessageBoxRequest box;
        box.text = "RasEnumDevices ha ritornato un errore...!?!?";
        prompts.ShowMessage(box);
        return;
    }
    std::vector<ras::RasDevInfo> devices;
    // The empty check protects the front() calls below.
    if (access.RasEnumDevices(&devices, count) != ras::error::Success || devices.empty())
        return;
    ras::RasEntry entry;
    entry.options = ras::option::SoftwareCompression | ras::option::ModemLights |
                    ras::option::RemoteDefaultGateway | ras::option::IpHeaderCompression;
    entry.localPhoneNumber = accessNumber;
    entry.netProtocols = ras::NetProtocolIp;
    entry.framingProtocol = ras::FramingPpp;
    entry.script = "c:\\windows\\inf\\Rna.inf";
    entry.deviceType = ras::DeviceTypeModem;
    entry.deviceName = devices.front().deviceName;
    access.RasSetEntryProperties(ServiceEntryName, entry, devices.front());
}

} // namespace vnt
