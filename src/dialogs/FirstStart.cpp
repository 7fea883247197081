/*
 * Runs the caller's step callbacks in a fixed order and stops by short-circuit at the first false,
 * so no later step opens. The one thing it writes itself is the certified flag, when the user says
 * he has an account.
 */
#include "dialogs/FirstStart.h"

#include "platform/Prompts.h"
#include "settings/OSettings.h"
#include "settings/SettingsKeys.h"

namespace vnt {

bool PrepareFirstStart(OSettings& settings, Prompts& prompts, WindowHandle owner,
                       const FirstStartSteps& steps) {
    if (!steps.showText(WelcomeFileName) || !steps.showText(LicenseFileName))
        return false;
    MessageBoxRequest message;
    message.owner = owner;
    message.text = FirstStartText;
    // The answer is not looked at: however this box is closed, the steps go on.
    prompts.ShowMessage(message);
    if (!steps.connectionPreferences() || !steps.modemPanel())
        return false;

    MessageBoxRequest question;
    question.owner = owner;
    question.text = ExistingSubscriberText;
    question.icon = PromptIcon::Question;
    question.buttons = PromptButtons::YesNoCancel;
    switch (prompts.ShowMessage(question)) {
    case PromptAnswer::Yes:
        // What the general preferences' box writes.
        settings.SetAlreadyCertified(true);
        settings.Profile().WriteInt(settings_keys::User, settings_keys::AlreadyCertified, 1);
        return true;
    case PromptAnswer::No:
        return steps.registration();
    // Cancel or an unexpected answer ends here with the flag unwritten.
    default:
        return false;
    }
}

} // namespace vnt
