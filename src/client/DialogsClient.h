#pragma once

#include <memory>

namespace vnt {

class ClientRun;
class DialogsCommands;
class OSettings;
class Prompts;

// The preference, password and registration dialogs of one run, on the main
// frame's command route once the run has its frame. Made before the run,
// which it outlives.
class DialogsClient {
public:
    DialogsClient(OSettings& settings, Prompts& prompts);
    ~DialogsClient();

    void Attach(ClientRun& run);

private:
    OSettings& m_settings;
    Prompts& m_prompts;
    ClientRun* m_run = nullptr;
    std::unique_ptr<DialogsCommands> m_commands;
};

} // namespace vnt
