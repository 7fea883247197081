#pragma once

#include <memory>

namespace vnt {

class ClientRun;
class DialogsCommands;
class Directories;
class OSettings;
class Prompts;
class RemoteAccess;

// The preference, password, registration and modem dialogs of one run, on
// the main frame's command route once the run has its frame, and the
// first-start steps before a newcomer's first connection. Made before the
// run, which it outlives.
class DialogsClient {
public:
    DialogsClient(const Directories& directories, OSettings& settings, Prompts& prompts,
                  RemoteAccess& access);
    ~DialogsClient();

    void Attach(ClientRun& run);

private:
    const Directories& m_directories;
    OSettings& m_settings;
    Prompts& m_prompts;
    RemoteAccess& m_access;
    ClientRun* m_run = nullptr;
    std::unique_ptr<DialogsCommands> m_commands;
};

} // namespace vnt
