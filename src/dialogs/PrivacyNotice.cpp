/*
 * Returns one fixed Italian text as a view, which callers may keep for the whole run because
 * string literals have static storage.
 */
#include "dialogs/PrivacyNotice.h"

namespace vnt {

std::string_view PrivacyNotice() {
    // Adjacent literals join with nothing between them, so blanks and CR LF must be written inside
    // the quotes. Accents are written as apostrophes, as in finalita', which keeps the text plain
    // ASCII.
    return "INFORMAZIONI PER L' INTERESSATO CIRCA LA RACCOLTA DEI DATI \r\n"
           "Varneta Servizi Telematici S.r.l. dichiara, ai sensi dell'art. 10 della legge 675/96, che:\r\n"
           "a) i dati sono raccolti per la registrazione dell'utente e per l'attivazione nei suoi confronti "
           "dei "
           "servizi e delle comunicazioni, e sono trattati con strumenti elettronici nel rispetto della "
           "legge;\r\n"
           "b) il conferimento dei dati e' obbligatorio per l'accesso ai servizi;\r\n"
           "c) il rifiuto di rispondere comporta l'annullamento del contratto o del servizio;\r\n"
           "d) i dati possono essere comunicati ai soggetti incaricati di svolgere servizi connessi al "
           "servizio "
           "contrattato e diffusi soltanto nell'ambito delle sue finalita';\r\n"
           "e) l'interessato gode dei diritti di cui all'art. 13 della legge 675/96;\r\n"
           "f) titolare e responsabile del trattamento dei dati e' Varneta Servizi Telematici S.r.l., "
           "Casella postale 1010, 00100 Roma Varneta (servizio immaginario).\r\n";
}

} // namespace vnt
