/*
 * Decides whether the user may leave each of the two registration pages. A check returns at the
 * first condition that fails, with the box to show and the control to focus; an empty optional
 * lets the page go. The tables set the order of asking, so moving a row changes which refusal
 * comes first.
 */
#include "dialogs/RegistrationChecks.h"

#include "dialogs/RegistrationFields.h"
#include "dialogs/UserNameRule.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"
#include "settings/CheckDate.h"

namespace vnt {

namespace {

using F = PersonalField;

// Sets only the text; title and icon keep the defaults of MessageBoxRequest. Refusals with their
// own title and icon are built in place below.
PageRefusal Refuse(int control, const char* text) {
    MessageBoxRequest box;
    box.text = text;
    return {control, box};
}

struct Required {
    F field;
    int control;
    const char* message;
};

// The rows run in the order of asking, not of the page: with address and first name both empty,
// the address is reported.
constexpr Required PersonalRequired[] = {
    {F::Via, 1015, "L'indirizzo deve essere specificato"},
    {F::Nome, 1011, "Il nome proprio deve essere specificato"},
    {F::Cognome, 1013, "Il cognome deve essere specificato"},
    {F::CAP, 1016, "Il CAP deve essere specificato"},
    {F::Citta, 1018, "La citt\xE0 deve essere specificata"},
    {F::Provincia, 1017, "La provincia deve essere specificata"},
};

constexpr std::pair<F, int> AdditionalRequired[] = {
    {F::Professione, registration::Profession},  {F::Sesso, registration::Sex},
    {F::AreaLavorativa, registration::WorkArea}, {F::InternetSpeed, registration::AccessLine},
    {F::Interesse, registration::Purpose},       {F::LuogoConnessione, registration::Place},
    {F::ConoscenzaVNT, registration::HowLearnt}, {F::Preferenze, registration::Wishes},
};

} // namespace

std::optional<PageRefusal> CheckPersonalPage(const RegistrationData& data, std::string_view confirmation,
                                             bool consent) {
    if (!consent)
        return Refuse(registration::Consent,
                      "Non avendo prestato il Suo consenso non e' possibile effettuare la "
                      "registrazione dei suoi dati");
    if (data.userName.empty())
        return Refuse(registration::UserName, "Lo username deve essere specificato");
    // Tested after the empty case, since UserNameWellFormed is false for an empty name too and
    // would bring up this box instead.
    if (!UserNameWellFormed(data.userName)) {
        PageRefusal refusal{registration::UserName, {}};
        refusal.box.title = LoadString(ids::TitleClientWarning);
        refusal.box.text = LoadString(ids::InvalidUserName);
        refusal.box.icon = PromptIcon::Exclamation;
        return refusal;
    }
    if (data.password.empty())
        return Refuse(registration::Password, "La password deve essere specificata");
    for (const Required& required : PersonalRequired)
        if (data[required.field].empty())
            return Refuse(required.control, required.message);
    std::string day, month, year;
    // No row of PersonalRequired covers the birth date, so an empty one is also judged here. The
    // three parts are passed for the call and not read afterwards.
    const DateCheck date = ValidateDate(data[F::DataNascita], day, month, year);
    if (date != DateCheck::Valid) {
        // The date check's own box.
        PageRefusal refusal{1020, {}};
        refusal.box.title = LoadString(ids::TitleClientError);
        refusal.box.text = std::string(DateCheckMessage(date));
        refusal.box.icon = PromptIcon::Stop;
        return refusal;
    }
    // Compared last, so a mismatch shows only once the rest of the page passes. The focus goes to
    // the password, not to the confirmation.
    if (confirmation != data.password)
        return Refuse(registration::Password, "Errore nella digitazione della password");
    return std::nullopt;
}

std::optional<PageRefusal> CheckAdditionalPage(const RegistrationData& data) {
    // The lists share one text, so the focused control is what tells the user which list is empty.
    for (const auto& [field, control] : AdditionalRequired)
        if (data[field].empty())
            return Refuse(control, "Per favore riempi tutti i campi.");
    return std::nullopt;
}

} // namespace vnt
