/*
 * Lets the user of a session change their own password: the store makes the change, and its
 * outcome picks the text of a MSGBOX script line in the answer.
 */
#include "core/AccountCommands.h"

#include "core/UserStore.h"

namespace vntd {

namespace {

// Accented letters are single Latin-1 bytes; the space after each escape also ends it, since a hex
// digit there would be read into it.
constexpr const char* PasswordChanged = "La password \xE8 stata cambiata.";
constexpr const char* PasswordRefused = "La nuova password non \xE8 valida: deve avere da 1 a 15 caratteri.";
constexpr const char* PasswordNotChanged =
    "Non \xE8 stato possibile cambiare la password, riprova pi\xF9 tardi.";

} // namespace

void RegisterAccountCommands(CommandDispatcher& dispatcher, UserStore& users) {
    // The handler keeps a reference, so users must outlive the dispatcher's use of it.
    dispatcher.Register("CHANGEPWD", [&users](const CommandCall& call, const IncomingRequest&,
                                              const SessionContext& context, Answer& answer) {
        const char* outcome = PasswordChanged;
        switch (users.ChangePassword(context.user, call.Text(0))) {
        case UserStore::PasswordChange::Changed:
            break;
        case UserStore::PasswordChange::Refused:
            outcome = PasswordRefused;
            break;
        case UserStore::PasswordChange::Failed:
            outcome = PasswordNotChanged;
            break;
        }
        answer.AddLine("MSGBOX " + QuoteText(outcome));
    });
}

} // namespace vntd
