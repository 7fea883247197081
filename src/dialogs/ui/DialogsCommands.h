#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "dialogs/ui/DialogRunner.h"
#include "platform/CommandTarget.h"
#include "platform/MessageQueue.h"

class QWidget;

namespace vnt {

class CHelpWindow;
class Directories;
class OCommunicationChannel;
class OSettings;
class Prompts;
class RemoteAccess;

struct DialogsServices {
    OSettings& settings;
    Prompts& prompts;
    const Directories& directories;
    // The dial-up layer's modems and phonebook entry.
    RemoteAccess& access;
    // The main frame: owner of the dialogs, and the window CHANGEPWD reports to.
    std::function<QWidget*()> parent;
    std::function<WindowHandle()> frameWindow;
    std::function<OCommunicationChannel*()> channel;
};

// The menu commands of the preference and password dialogs on the frame's
// command route: "&Cambio password...", "&Generali...", "&Posta...",
// "&Modem..." and the registration (32821, sent by the first start), and
// the help: "&Indice", "&Uso dell'help" and the context help (F1), which
// shows the page about the window that has the focus.
class DialogsCommands : public CommandTarget {
public:
    DialogsCommands(DialogsServices services, std::filesystem::path helpDirectory,
                    DialogRunner run = RunDialogModally);
    ~DialogsCommands() override;

    bool OnCommand(std::uint32_t id) override;
    bool OnUpdateCommand(CommandState& state) override;

    // Null until help was first asked for.
    CHelpWindow* HelpWindow() const { return m_help.get(); }

private:
    QWidget* Parent() const { return m_services.parent ? m_services.parent() : nullptr; }
    void ShowHelp(std::string_view page);

    DialogsServices m_services;
    std::filesystem::path m_helpDirectory;
    DialogRunner m_run;
    std::unique_ptr<CHelpWindow> m_help;
};

} // namespace vnt
