#pragma once

#include <functional>

#include "platform/CommandTarget.h"

class QWidget;

namespace vnt {

class CConnectionPrefsDialog;
class Directories;
class OSettings;
class Prompts;
class RemoteAccess;

struct ConnectionPrefsServices {
    OSettings& settings;
    RemoteAccess& access;
    Prompts& prompts;
    const Directories& directories;
};

// Runs the dialog; true when the user confirmed it. Tests answer in place of
// the modal run.
using ConnectionPrefsRunner = std::function<bool(CConnectionPrefsDialog&)>;
bool RunConnectionPrefsModally(CConnectionPrefsDialog& dialog);

// The connection preferences as the store runs them: the dialog over the
// stored access number and PAP flag, the nodes of vnt.phn and the modems of
// the layer; a confirmed dialog writes SOCKET.INI and the Preferences keys,
// and carries a changed modem into the phonebook entry. True when confirmed.
bool EditConnectionPreferences(ConnectionPrefsServices services, QWidget* parent,
                               const ConnectionPrefsRunner& run = RunConnectionPrefsModally);

// "Connessione..." on the command route.
class ConnectionPreferencesCommand final : public CommandTarget {
public:
    ConnectionPreferencesCommand(ConnectionPrefsServices services, std::function<QWidget*()> parent)
        : m_services(services), m_parent(std::move(parent)) {}

    bool OnCommand(std::uint32_t id) override;
    bool OnUpdateCommand(CommandState& state) override;

private:
    ConnectionPrefsServices m_services;
    std::function<QWidget*()> m_parent;
};

} // namespace vnt
