/*
 * Implements the remote-access calls on top of a phonebook file, a copy of the settings and a map
 * of open lines keyed by handle. RasDialA checks the entry and its device, builds a line through
 * MakeLine and puts it in the map, which owns it until RasHangUpA erases it. Calls answer at once
 * with an error code, while the progress of a call is posted to the notifier handed to the line.
 */
#include "dialup/LocalRemoteAccess.h"

#include <algorithm>

#include "dialup/CommandDialLine.h"
#include "dialup/CommandWords.h"
#include "dialup/EmulatedLine.h"
#include "dialup/RasErrorText.h"

namespace vnt {

LocalRemoteAccess::LocalRemoteAccess(MessageQueue& queue, std::filesystem::path phonebookFile,
                                     DialUpSettings settings)
    : m_queue(queue), m_phonebook(std::move(phonebookFile)), m_settings(std::move(settings)) {}

LocalRemoteAccess::~LocalRemoteAccess() = default;

// Success means that the name is still free, not that the entry exists.
int LocalRemoteAccess::RasValidateEntryName(std::string_view entry) {
    return m_phonebook.Contains(entry) ? ras::error::AlreadyExists : ras::error::Success;
}

// Meant for two passes: with a null list it sets count and returns BufferTooSmall if there is
// something to fetch, and a second call with a list fills it.
int LocalRemoteAccess::RasEnumDevices(std::vector<ras::RasDevInfo>* devices, std::size_t& count) {
    count = m_settings.devices.size();
    if (devices == nullptr)
        return count == 0 ? ras::error::Success : ras::error::BufferTooSmall;
    *devices = m_settings.devices;
    return ras::error::Success;
}

int LocalRemoteAccess::RasGetEntryProperties(std::string_view entry, ras::RasEntry& out) {
    std::optional<ras::RasEntry> found = m_phonebook.Read(entry);
    if (!found)
        return ras::error::CannotFindEntry;
    out = std::move(*found);
    return ras::error::Success;
}

int LocalRemoteAccess::RasSetEntryProperties(std::string_view entry, const ras::RasEntry& properties,
                                             const ras::RasDevInfo& device) {
    ras::RasEntry stored = properties;
    // An empty device name keeps the device that the properties already carry.
    if (!device.deviceName.empty()) {
        stored.deviceType = device.deviceType;
        stored.deviceName = device.deviceName;
    }
    return m_phonebook.Write(entry, stored) ? ras::error::Success : ras::error::CannotLoadPhonebook;
}

int LocalRemoteAccess::RasDialA(const ras::RasDialParams& params, ras::RasNotifier notifier,
                                ras::ConnectionHandle& connection) {
    connection = ras::NoConnection;
    // An entry has at most one line: dialling it again returns the existing handle. This also
    // holds for a line that has failed but was not hung up, so a retry needs RasHangUpA first.
    const auto open = std::find_if(m_lines.begin(), m_lines.end(), [&params](const auto& line) {
        return line.second.entry == params.entryName;
    });
    if (open != m_lines.end()) {
        connection = open->first;
        return ras::error::PortAlreadyOpen;
    }
    ras::RasEntry entry;
    if (const int error = RasGetEntryProperties(params.entryName, entry))
        return error;
    // The modem stored in the entry must be among the configured ones, since the phonebook and the
    // settings are kept separately and can disagree.
    const bool knownDevice = std::any_of(
        m_settings.devices.begin(), m_settings.devices.end(),
        [&entry](const ras::RasDevInfo& device) { return device.deviceName == entry.deviceName; });
    if (!knownDevice)
        return ras::error::DeviceNotFound;

    // Working on a copy lets an empty number fall back to the one in the entry without touching
    // the caller's parameters.
    ras::RasDialParams call = params;
    if (call.phoneNumber.empty())
        call.phoneNumber = entry.localPhoneNumber;
    std::unique_ptr<DialLine> line = MakeLine(call, entry.deviceName, notifier);
    connection = m_next++;
    const int error = line->Start();
    // The line is kept even if Start returned an error, so the caller then holds a valid handle
    // and has to hang it up.
    m_lines.emplace(connection, Connection{params.entryName, std::move(line)});
    return error;
}

std::unique_ptr<DialLine> LocalRemoteAccess::MakeLine(const ras::RasDialParams& params,
                                                      const std::string& modem, ras::RasNotifier notifier) {
    if (m_settings.UsesEmulatedModem())
        return std::make_unique<EmulatedLine>(m_queue, notifier, params.phoneNumber);
    // The lookup is optional, and calling an empty std::function would throw, hence the test
    // before its use.
    CommandDialLine::Commands commands{SplitCommandWords(m_settings.dialCommand),
                                       SplitCommandWords(m_settings.hangUpCommand),
                                       m_initStrings ? m_initStrings(modem) : std::string()};
    return std::make_unique<CommandDialLine>(m_queue, notifier, std::move(commands), params);
}

int LocalRemoteAccess::RasHangUpA(ras::ConnectionHandle connection) {
    const auto found = m_lines.find(connection);
    if (found == m_lines.end())
        return ras::error::InvalidHandle;
    found->second.line->HangUp();
    m_lines.erase(found);
    return ras::error::Success;
}

std::optional<std::string> LocalRemoteAccess::RasGetErrorStringA(int error) {
    return RasErrorText(error);
}

} // namespace vnt
