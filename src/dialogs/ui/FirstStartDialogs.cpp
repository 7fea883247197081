/*
 * Supplies the windows for the first start of the client. RunFirstStart packs them as callbacks
 * into a FirstStartSteps and hands that to PrepareFirstStart, whose result it returns. The windows
 * share one parent and one run callback, so a runner given by the caller drives them all.
 */
#include "dialogs/ui/FirstStartDialogs.h"

#include "dialogs/FirstStart.h"
#include "dialogs/ModemSettings.h"
#include "dialogs/ui/CModemPanel.h"
#include "dialogs/ui/CTextFileDialog.h"
#include "dialogs/ui/EditPreferences.h"
#include "dialup/ModemChoice.h"
#include "dialup/ui/CConnectionPrefsDialog.h"
#include "dialup/ui/EditConnectionPreferences.h"
#include "platform/Directories.h"
#include "platform/Prompts.h"
#include "settings/OSettings.h"

namespace vnt {

bool RunModemPanel(OSettings& settings, RemoteAccess& access, Prompts& prompts, QWidget* parent,
                   const DialogRunner& run) {
    CModemPanel panel(LoadModemSettings(ModemNames(access), settings.Profile()), parent);
    // The && keeps a cancelled panel from being saved; a failed save is reported but does not
    // change the result.
    if (run(panel) && !SaveModemSettings(panel.Modems(), settings.Profile())) {
        MessageBoxRequest box;
        box.text = "Impossibile salvare le stringhe di inizializzazione dei modem.";
        box.icon = PromptIcon::Stop;
        prompts.ShowMessage(box);
    }
    return true;
}

bool RunFirstStart(const DialogsServices& services, const DialogRunner& run) {
    // The parent callable may be empty, which gives windows without a parent; frameWindow below
    // falls back to NoWindow likewise.
    QWidget* parent = services.parent ? services.parent() : nullptr;
    FirstStartSteps steps;
    // The callbacks capture by reference, so they may be called only until RunFirstStart returns.
    steps.showText = [&](const char* fileName) {
        CTextFileDialog dialog(services.directories.ClientDirectory(), fileName, parent);
        return run(dialog);
    };
    steps.connectionPreferences = [&] {
        return EditConnectionPreferences(
            {services.settings, services.access, services.prompts, services.directories}, parent,
            [&](CConnectionPrefsDialog& dialog) { return run(dialog); });
    };
    steps.modemPanel = [&] {
        return RunModemPanel(services.settings, services.access, services.prompts, parent, run);
    };
    steps.registration = [&] { return RegisterUser(services.settings, services.prompts, parent, run); };
    return PrepareFirstStart(services.settings, services.prompts,
                             services.frameWindow ? services.frameWindow() : NoWindow, steps);
}

} // namespace vnt
