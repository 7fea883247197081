/*
 * Connects the preference, registration and password dialogs to the settings store. The functions
 * that take the store build a dialog on the stack, hand it to the run callback and read its values
 * after run returns true; a cancelled dialog returns before anything is stored. The result tells
 * whether the user confirmed, not whether the write succeeded: a failed write shows a message and
 * still gives true.
 */
#include "dialogs/ui/EditPreferences.h"

#include "dialogs/PasswordChange.h"
#include "dialogs/ui/CBrowserPrefsDialog.h"
#include "dialogs/ui/CChangePasswordDialog.h"
#include "dialogs/ui/CGeneralPrefsDialog.h"
#include "dialogs/ui/CMailPrefsDialog.h"
#include "dialogs/ui/CRegistrationSheet.h"
#include "platform/Prompts.h"
#include "settings/OSettings.h"

namespace vnt {

namespace {

constexpr const char* NotSavedText = "Impossibile salvare le preferenze nel file delle impostazioni.";

// Takes the store's own result right after a write, while the dialog object still exists; a
// successful write shows nothing.
void ReportUnsaved(Prompts& prompts, bool saved) {
    if (saved)
        return;
    MessageBoxRequest box;
    box.text = NotSavedText;
    box.icon = PromptIcon::Stop;
    prompts.ShowMessage(box);
}

} // namespace

bool EditGeneralPreferences(OSettings& settings, Prompts& prompts, QWidget* parent, const DialogRunner& run) {
    CGeneralPrefsDialog dialog(settings.CurrentGeneralPreferences(), prompts, parent);
    if (!run(dialog))
        return false;
    ReportUnsaved(prompts, settings.ApplyGeneralPreferences(dialog.Values()));
    return true;
}

bool EditMailPreferences(OSettings& settings, Prompts& prompts, QWidget* parent, const DialogRunner& run) {
    CMailPrefsDialog dialog(settings.CurrentMailPreferences(), parent);
    if (!run(dialog))
        return false;
    ReportUnsaved(prompts, settings.ApplyMailPreferences(dialog.Values()));
    return true;
}

std::optional<std::string> ChooseBrowser(const std::string& current, Prompts& prompts, QWidget* parent,
                                         const DialogRunner& run) {
    CBrowserPrefsDialog dialog(current, prompts, parent);
    if (!run(dialog))
        return std::nullopt;
    return dialog.Browser();
}

bool EditBrowserPreferences(OSettings& settings, Prompts& prompts, QWidget* parent, const DialogRunner& run) {
    const std::optional<std::string> browser =
        ChooseBrowser(settings.GetViewer(OSettings::Viewer::HTML), prompts, parent, run);
    // Tests the optional, not the string: a confirmed empty browser value is still written, and a
    // cancelled dialog leaves the store alone.
    if (!browser)
        return false;
    ReportUnsaved(prompts, settings.SetViewer(OSettings::Viewer::HTML, *browser));
    return true;
}

bool RegisterUser(OSettings& settings, Prompts& prompts, QWidget* parent, const DialogRunner& run) {
    CRegistrationSheet sheet(settings.CurrentRegistration(), prompts, parent);
    if (!run(sheet))
        return false;
    ReportUnsaved(prompts, settings.ApplyRegistration(sheet.Data()));
    return true;
}

bool ChangePassword(OSettings& settings, Prompts& prompts, OCommunicationChannel& channel,
                    WindowHandle notify, QWidget* parent, const DialogRunner& run) {
    CChangePasswordDialog dialog(prompts, parent);
    if (!run(dialog))
        return false;
    // A false result brings up the busy text instead of the not-saved message, and the function
    // still returns true because the dialog was confirmed.
    if (!ApplyPasswordChange(settings, channel, dialog.Password(), notify)) {
        MessageBoxRequest box;
        box.text = PasswordChangeBusyText;
        box.icon = PromptIcon::Exclamation;
        prompts.ShowMessage(box);
    }
    return true;
}

} // namespace vnt
