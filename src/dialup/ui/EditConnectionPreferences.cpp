/*
 * Gathers the stored preferences, access nodes and modems, runs the dialog over them and saves the
 * result once it is confirmed. The command class leads here from the command route. Problems are
 * reported through Prompts and do not stop the sequence, so the return value tells only whether
 * the user confirmed.
 */
#include "dialup/ui/EditConnectionPreferences.h"

#include "dialup/AccessNumbers.h"
#include "dialup/ModemChoice.h"
#include "dialup/UpdatePhonebookEntry.h"
#include "dialup/ui/CConnectionPrefsDialog.h"
#include "platform/CommandIds.h"
#include "platform/Directories.h"
#include "platform/Prompts.h"
#include "settings/OSettings.h"

namespace vnt {

namespace {

constexpr const char* NoModemText =
    "Nessun modem configurato: la chiamata usera' il modem emulato. "
    "Per un modem vero indicane il nome nel file delle impostazioni "
    "(sezione DialUp, chiave Modem1) e il programma di chiamata (chiave Dialer).";
constexpr const char* NotSavedText = "Impossibile salvare le preferenze per la connessione.";
constexpr const char* ModemNotSetText = "Impossibile aggiornare il modem della connessione Varneta.";

void Tell(Prompts& prompts, const char* text, PromptIcon icon) {
    MessageBoxRequest box;
    box.text = text;
    box.icon = icon;
    prompts.ShowMessage(box);
}

} // namespace

bool RunConnectionPrefsModally(CConnectionPrefsDialog& dialog) {
    return dialog.exec() == QDialog::Accepted;
}

bool EditConnectionPreferences(ConnectionPrefsServices services, QWidget* parent,
                               const ConnectionPrefsRunner& run) {
    const ConnectionPreferences stored = services.settings.CurrentConnectionPreferences();
    const std::vector<std::string> nodes =
        LoadAccessNumbers(services.directories.ClientPath(AccessNumberFileName));
    // Has to come before the modems are read: on first use it creates the entry whose modem
    // EntryModem then looks up.
    UpdatePhonebookEntry(services.access, services.prompts, stored.accessNumber);
    CConnectionPrefsDialog::Modems modems{ModemNames(services.access), EntryModem(services.access)};
    // Only a notice; the dialog still opens with an empty modem list, so the number, node and PAP
    // setting can be edited.
    if (modems.names.empty())
        Tell(services.prompts, NoModemText, PromptIcon::Information);

    CConnectionPrefsDialog dialog(nodes, stored.accessNumber, stored.usePAP, std::move(modems), parent);
    if (!run(dialog))
        return false;
    // A failed save does not prevent the modem change below, as the two go to different places and
    // each has its own message.
    if (!services.settings.ApplyConnectionPreferences(dialog.Confirmed(), services.directories.SocketIni()))
        Tell(services.prompts, NotSavedText, PromptIcon::Stop);
    // The phonebook entry is touched only after the user has picked from the modem list, so a
    // modem shown merely as a fallback is not written.
    if (dialog.ModemChanged() && !ApplyModemChoice(services.access, dialog.ChosenModem()))
        Tell(services.prompts, ModemNotSetText, PromptIcon::Stop);
    return true;
}

bool ConnectionPreferencesCommand::OnCommand(std::uint32_t id) {
    if (id != cmd::ConnectionPreferences)
        return false;
    // The parent is asked for at each command rather than stored, and an empty function gives a
    // dialog without a parent. The result is dropped because the command counts as handled even if
    // the user cancels.
    EditConnectionPreferences(m_services, m_parent ? m_parent() : nullptr);
    return true;
}

bool ConnectionPreferencesCommand::OnUpdateCommand(CommandState& state) {
    if (state.Id() != cmd::ConnectionPreferences)
        return false;
    state.Enable(true);
    return true;
}

} // namespace vnt
