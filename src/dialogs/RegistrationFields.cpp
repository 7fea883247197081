/*
 * Holds the contents of the two registration pages as constant tables. Each row ties a control id,
 * a label and a length limit to the PersonalField that the value is kept under. The accessors hand
 * out spans over these arrays, which live for the whole run, so callers may keep them.
 */
#include "dialogs/RegistrationFields.h"

namespace vnt {

namespace {

using F = PersonalField;

// Telephone and wishes have no limit on the page; the certification
// frame's field widths (20 and 300 characters) hold them.
constexpr RegistrationField PersonalFields[] = {
    {1011, "Nome:", 30, F::Nome},
    {1013, "Cognome:", 30, F::Cognome},
    {1014, "Azienda:", 40, F::Azienda},
    {1015, "Indirizzo:", 40, F::Via},
    {1016, "CAP:", 5, F::CAP},
    {1018, "Citt\xE0:", 30, F::Citta},
    {1017, "Prov:", 2, F::Provincia},
    {1020, "Data di nascita:", 8, F::DataNascita},
    {1023, "Telefono:", 20, F::Telefono},
    {1021, "Hobby:", 100, F::Hobby},
};

constexpr std::string_view WorkAreas[] = {
    "Scuola/Istruzione",      "Pubblica amministrazione",
    "Informatica/Multimedia", "Media/Comunicazione",
    "Telecomunicazioni",      "Trasporti",
    "Bancario/Finanza",       "Assicurativo",
    "Immobiliare/Edilizia",   "Salute/Medicina",
    "Turismo/Tempo libero",
};
// The longest item has 56 characters and fits the limit of 60 set for this list; a longer one than
// that would be cut in the edit field.
constexpr std::string_view HowLearnt[] = {
    "La rivista Pagineo", "Un altro link", "Un motore di ricerca o directory (Infoseek, Yahoo, etc.)",
    "La pubblicita'",     "Un conoscente",
};
constexpr std::string_view Purposes[] = {"Studio", "Lavoro", "Divertimento"};
constexpr std::string_view Places[] = {"Casa", "Ufficio", "Casa e ufficio", "Scuola"};
constexpr std::string_view Professions[] = {
    "Studente", "Insegnante", "Operaio", "Impiegato", "Dirigente", "Imprenditore", "Libero professionista",
};
constexpr std::string_view Sexes[] = {"M", "F"};
// The order counts: this list is not sorted, and the page preselects its first item, modem fino a
// 14.4.
constexpr std::string_view AccessLines[] = {"modem fino a 14.4", "modem fino a 28.8", "modem oltre 28.8",
                                            "linea dedicata"};
// A hex escape takes in every hex digit that follows it, so the blank after \xE0 is what ends it.
constexpr std::string_view Wishes[] = {"News e informazioni", "Servizi interattivi",
                                       "Possibilit\xE0 di acquistare beni"};

// The two flags are sorted and typedTextAllowed. The access line is the only row without typed
// text, and the page relies on that to find the list it preselects.
constexpr RegistrationList Lists[] = {
    {{registration::WorkArea, "Area lavorativa:", 40, F::AreaLavorativa}, true, true, WorkAreas},
    {{registration::HowLearnt, "Sei venuto a conoscenza di VNT da", 60, F::ConoscenzaVNT},
     false,
     true,
     HowLearnt},
    {{registration::Purpose, "Ti connetti a Internet per", 40, F::Interesse}, false, true, Purposes},
    {{registration::Place, "Ti connetti a Internet da", 30, F::LuogoConnessione}, false, true, Places},
    {{registration::Profession, "Professione:", 40, F::Professione}, true, true, Professions},
    {{registration::Sex, "Sesso:", 1, F::Sesso}, false, true, Sexes},
    {{registration::AccessLine, "Accedi a Internet con", 20, F::InternetSpeed}, false, false, AccessLines},
    {{registration::Wishes, "Cosa ti piacerebbe vedere su VNT?", 300, F::Preferenze}, false, true, Wishes},
};

} // namespace

std::span<const RegistrationField> PersonalPageFields() {
    return PersonalFields;
}

std::span<const RegistrationList> AdditionalPageLists() {
    return Lists;
}

} // namespace vnt
