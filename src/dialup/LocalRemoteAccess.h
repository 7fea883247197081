#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "dialup/DialLine.h"
#include "dialup/DialUpSettings.h"
#include "dialup/Phonebook.h"
#include "dialup/RemoteAccess.h"
#include "platform/MessageQueue.h"

namespace vnt {

// The remote-access layer of this platform: the phonebook file, the modems
// of the settings, and calls placed by the emulated modem or by the user's
// dialler command, reporting their states as posted messages.
class LocalRemoteAccess final : public RemoteAccess {
public:
    LocalRemoteAccess(MessageQueue& queue, std::filesystem::path phonebookFile, DialUpSettings settings);
    ~LocalRemoteAccess() override;

    int RasValidateEntryName(std::string_view entry) override;
    int RasEnumDevices(std::vector<ras::RasDevInfo>* devices, std::size_t& count) override;
    int RasGetEntryProperties(std::string_view entry, ras::RasEntry& out) override;
    int RasSetEntryProperties(std::string_view entry, const ras::RasEntry& properties,
                              const ras::RasDevInfo& device) override;
    int RasDialA(const ras::RasDialParams& params, ras::RasNotifier notifier,
                 ras::ConnectionHandle& connection) override;
    int RasHangUpA(ras::ConnectionHandle connection) override;
    std::optional<std::string> RasGetErrorStringA(int error) override;

    std::size_t OpenConnections() const { return m_lines.size(); }
    // The initialisation string of a modem, for the user's dialler; without
    // it the dialler gets an empty one.
    void SetInitStrings(std::function<std::string(const std::string& modem)> lookup) {
        m_initStrings = std::move(lookup);
    }

private:
    struct Connection {
        std::string entry;
        std::unique_ptr<DialLine> line;
    };
    std::unique_ptr<DialLine> MakeLine(const ras::RasDialParams& params, const std::string& modem,
                                       ras::RasNotifier notifier);

    MessageQueue& m_queue;
    Phonebook m_phonebook;
    DialUpSettings m_settings;
    std::map<ras::ConnectionHandle, Connection> m_lines;
    ras::ConnectionHandle m_next = 1;
    std::function<std::string(const std::string&)> m_initStrings;
};

} // namespace vnt
