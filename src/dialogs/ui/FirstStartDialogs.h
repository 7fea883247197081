#pragma once

#include "dialogs/ui/DialogRunner.h"
#include "dialogs/ui/DialogsCommands.h"

class QWidget;

namespace vnt {

class OSettings;
class Prompts;
class RemoteAccess;

// The modem panel over the layer's modems; a confirmed panel writes their
// initialisation strings. True when it could be shown (whatever the button).
bool RunModemPanel(OSettings& settings, RemoteAccess& access, Prompts& prompts, QWidget* parent,
                   const DialogRunner& run = RunDialogModally);

// The first-start steps with their windows: the welcome and licence texts,
// the connection preferences, the modem panel and the registration.
bool RunFirstStart(const DialogsServices& services, const DialogRunner& run = RunDialogModally);

} // namespace vnt
