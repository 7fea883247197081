/*
 * Connects the dialog commands to a run once its main frame exists: it builds the commands, adds
 * them to the frame's route, binds F1 and installs the first-start steps. Without a frame, Attach
 * only remembers the run.
 */
#include "client/DialogsClient.h"

#include <QAction>

#include "app/ui/CMainFrame.h"
#include "client/ClientRun.h"
#include "dialogs/ui/DialogsCommands.h"
#include "dialogs/ui/FirstStartDialogs.h"
#include "platform/CommandIds.h"
#include "platform/Resources.h"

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
    // Frame, handle and channel are fetched through callbacks at each use, because the run creates
    // and destroys them; copies of services therefore hold no stale pointers to them.
    const DialogsServices services{
        m_settings,
        m_prompts,
        m_directories,
        m_access,
        [this] { return static_cast<QWidget*>(m_run->Frame()); },
        [this] { return m_run->Frame() ? m_run->Frame()->Core().Handle() : NoWindow; },
        [this] { return m_run->Channel(); }};
    // The commands stay owned here while the frame's route refers to them, so they must last as
    // long as the frame does.
    m_commands = std::make_unique<DialogsCommands>(services, DataDirectory() / "help");
    frame->Core().AddCommandTarget(*m_commands);
    // F1 anywhere in the frame: the page about the window with the focus.
    auto* help = new QAction(frame);
    help->setShortcut(QKeySequence(Qt::Key_F1));
    help->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(help, &QAction::triggered, frame, [frame] { frame->Core().OnCommand(cmd::HelpF1); });
    frame->addAction(help);
    // The closure keeps its own copy of services, since the local ends with this method.
    frame->Core().SetFirstStartPreparation([services] { return RunFirstStart(services); });
}

} // namespace vnt
