#pragma once

#include <functional>

#include "dialogs/ui/DialogRunner.h"
#include "platform/CommandTarget.h"
#include "platform/MessageQueue.h"

class QWidget;

namespace vnt {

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
// "&Modem..." and the registration (32821, sent by the first start).
class DialogsCommands : public CommandTarget {
public:
    explicit DialogsCommands(DialogsServices services, DialogRunner run = RunDialogModally)
        : m_services(std::move(services)), m_run(std::move(run)) {}

    bool OnCommand(std::uint32_t id) override;
    bool OnUpdateCommand(CommandState& state) override;

private:
    QWidget* Parent() const { return m_services.parent ? m_services.parent() : nullptr; }

    DialogsServices m_services;
    DialogRunner m_run;
};

} // namespace vnt
