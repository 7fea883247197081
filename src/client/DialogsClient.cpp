#include "client/DialogsClient.h"

#include "app/ui/CMainFrame.h"
#include "client/ClientRun.h"
#include "dialogs/ui/DialogsCommands.h"
#include "dialogs/ui/FirstStartDialogs.h"

namespace vnt {

DialogsClient::DialogsClient(const Directories& directories, OSettings& settings, Prompts& prompts,
                             RemoteAccess& access)
    : m_directories(directories), m_settings(settings), m_prompts(prompts), m_access(access) {}

// The run, and with it the frame that routes to the commands, goes first.
DialogsClient::~DialogsClient() = default;

void DialogsClient::Attach(ClientRun& run) {
    m_run = &run;
    CMainFrame* frame = run.Frame();
    if (!frame)
        return;
    const DialogsServices services{
        m_settings,
        m_prompts,
        m_directories,
        m_access,
        [this] { return static_cast<QWidget*>(m_run->Frame()); },
        [this] { return m_run->Frame() ? m_run->Frame()->Core().Handle() : NoWindow; },
        [this] { return m_run->Channel(); }};
    m_commands = std::make_unique<DialogsCommands>(services);
    frame->Core().AddCommandTarget(*m_commands);
    frame->Core().SetFirstStartPreparation([services] { return RunFirstStart(services); });
}

} // namespace vnt
