/*
 * Assembles the dial-up settings, the remote-access layer, the connection and the preferences
 * command, each built on those before it. The object exists before the run does, so dialogs ask
 * for their parent window when they open, and Attach later supplies the run and puts the
 * preferences command on the frame's route.
 */
#include "client/DialUpClient.h"

#include "app/ui/CMainFrame.h"
#include "client/ClientRun.h"
#include "dialup/ModemInitString.h"
#include "dialup/Phonebook.h"
#include "dialup/ui/CDialDialog.h"
#include "platform/Directories.h"
#include "settings/OSettings.h"

namespace vnt {

DialUpClient::DialUpClient(Directories& directories, OSettings& settings, Prompts& prompts,
                           MessageQueue& queue)
    : m_settings(DialUpSettings::Read(settings)),
      m_access(queue, directories.WindowsDirectory() / Phonebook::FileName, m_settings),
      m_connection({queue, prompts, m_access, settings, m_settings},
                   [this](DialAttempt& attempt) { CDialDialog::Run(attempt, Parent()); }),
      m_preferences({settings, m_access, prompts, directories}, [this] { return Parent(); }) {
    // Read at each call, so a string changed in the modem panel is used at once.
    m_access.SetInitStrings(
        [&settings](const std::string& modem) { return ModemInitString(settings.Profile(), modem); });
}

void DialUpClient::Attach(ClientRun& run) {
    m_run = &run;
    // A run without a frame has no command route to join, but is still remembered for Parent.
    if (CMainFrame* frame = run.Frame())
        frame->Core().AddCommandTarget(m_preferences);
}

QWidget* DialUpClient::Parent() const {
    // Null before Attach, and whenever the run has no frame; dialogs then get no parent.
    return m_run ? m_run->Frame() : nullptr;
}

} // namespace vnt
