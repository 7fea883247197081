#pragma once

#include <memory>

#include "dialup/DialUpSettings.h"
#include "dialup/LocalRemoteAccess.h"
#include "dialup/RasDialUpConnection.h"
#include "dialup/ui/EditConnectionPreferences.h"

class QWidget;

namespace vnt {

class ClientRun;
class Directories;
class MessageQueue;
class OSettings;
class Prompts;

// The dial-up access of one run: the remote-access layer over the phonebook
// of the Windows directory, the connection the socket binding dials through
// (the dial dialog over the main frame) and "Connessione..." on the frame's
// command route. Made before the run, which it outlives.
class DialUpClient {
public:
    DialUpClient(Directories& directories, OSettings& settings, Prompts& prompts, MessageQueue& queue);

    DialUpConnection& Connection() { return m_connection; }
    LocalRemoteAccess& Access() { return m_access; }
    // Once the run has its main frame: the dialogs go over it and the
    // preferences command joins its route.
    void Attach(ClientRun& run);

private:
    QWidget* Parent() const;

    DialUpSettings m_settings;
    LocalRemoteAccess m_access;
    RasDialUpConnection m_connection;
    ConnectionPreferencesCommand m_preferences;
    ClientRun* m_run = nullptr;
};

} // namespace vnt
