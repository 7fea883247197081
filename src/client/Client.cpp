/*
 * Builds the client's long-lived objects, starts the run and then joins the dial-up, dialog and
 * recent-file parts to it. The constructor only prepares callbacks; what needs the main frame
 * waits until Start has succeeded. Destruction undoes this by dropping the owner callback and
 * stopping the run while the other members still exist.
 */
#include "client/Client.h"

#include <QApplication>

#include "app/ui/CMainFrame.h"
#include "client/InstalledVocabulary.h"
#include "client/ServiceWindows.h"
#include "dialogs/ui/EditPreferences.h"
#include "platform/ProfileFile.h"
#include "viewers/ui/ViewerRegistration.h"

namespace vnt {

// Members are built in declaration order whatever the order written here, so a member passed to
// another must be declared before it.
Client::Client()
    : m_directories(Directories::FromEnvironment("vnt")),
      m_settings(ProfileFile(m_directories.SettingsFile()), &m_secrets),
      m_vocabulary(LoadInstalledVocabulary()), m_parser(m_vocabulary),
      m_dialUp(m_directories, m_settings, m_prompts, m_queue),
      m_dialogs(m_directories, m_settings, m_prompts, m_dialUp.Access()), m_recentFiles(m_settings),
      m_run({m_directories, m_settings, m_prompts, m_queue, m_interpreter, m_dialUp.Connection()}) {
    // Must be set before Start, which calls the factory while creating the main frame.
    m_run.SetWindowsFactory(ServiceWindows::Factory(m_parser, m_interpreter));
    m_run.ChannelUi().SetBeep([] { QApplication::beep(); });
    m_prompts.SetOwnerResolver([this](WindowHandle window) -> QWidget* {
        CMainFrame* frame = m_run.Frame();
        // Only the main frame's handle resolves to a widget; other handles, or a run without a
        // frame, give no owner.
        return frame && window == frame->Core().Handle() ? frame : nullptr;
    });
}

Client::~Client() {
    m_prompts.SetOwnerResolver({});
    m_run.Stop();
}

bool Client::Start(bool showFrame) {
    if (!m_run.Start(showFrame))
        return false;
    // Attaching comes after a successful start because each part looks for the main frame in the
    // run.
    m_dialUp.Attach(m_run);
    m_dialogs.Attach(m_run);
    m_recentFiles.Attach(m_run);
    ConnectViewers();
    return true;
}

void Client::ConnectViewers() {
    // The unchecked cast holds because the constructor installed the ServiceWindows factory;
    // another factory would need a change here.
    auto* windows = static_cast<ServiceWindows*>(m_run.Windows());
    if (!windows)
        return;
    ViewerRegistration& viewers = windows->Viewers();
    viewers.SetBrowserPreferences([this] {
        return ChooseBrowser(m_settings.GetViewer(OSettings::Viewer::HTML), m_prompts, m_run.Frame());
    });
    viewers.SetFileOpened([this](const std::string& path) { m_recentFiles.Opened(path); });
    m_recentFiles.SetOpener([&viewers](const std::string& path) { viewers.OpenPath(path); });
}

} // namespace vnt
