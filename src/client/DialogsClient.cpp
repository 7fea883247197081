#include "client/DialogsClient.h"

#include "app/ui/CMainFrame.h"
#include "client/ClientRun.h"
#include "dialogs/ui/DialogsCommands.h"

namespace vnt {

DialogsClient::DialogsClient(OSettings& settings, Prompts& prompts)
    : m_settings(settings), m_prompts(prompts) {}

// The run, and with it the frame that routes to the commands, goes first.
DialogsClient::~DialogsClient() = default;

void DialogsClient::Attach(ClientRun& run) {
    m_run = &run;
    CMainFrame* frame = run.Frame();
    if (!frame)
        return;
    m_commands = std::make_unique<DialogsCommands>(
        DialogsServices{m_settings, m_prompts, [this] { return static_cast<QWidget*>(m_run->Frame()); },
                        [this] { return m_run->Frame() ? m_run->Frame()->Core().Handle() : NoWindow; },
                        [this] { return m_run->Channel(); }});
    frame->Core().AddCommandTarget(*m_commands);
}

} // namespace vnt
