#pragma once

#include "core/Answer.h"
#include "core/ScriptLine.h"

#include <string>
#include <string_view>

namespace vntd {

// What the service tells the subscriber, in CP1252.
namespace message {
inline constexpr std::string_view NoServiceNamed = "Indica il nome del servizio che vuoi raggiungere.";
inline constexpr std::string_view ItemMissing = "L'elemento richiesto non \xE8 al momento disponibile.";
inline constexpr std::string_view NoResults = "Nessun risultato corrisponde alla ricerca.";
inline constexpr std::string_view EmptyArea = "Quest'area non contiene ancora servizi.";
inline constexpr std::string_view AreaMissing = "L'area richiesta non \xE8 disponibile.";
inline constexpr std::string_view FormRejected =
    "I dati del modulo non sono validi: il modulo non \xE8 stato inviato.";
inline constexpr std::string_view DetailMissing = "La scheda richiesta non \xE8 disponibile.";
inline constexpr std::string_view StoreFailure =
    "Servizio temporaneamente non disponibile, riprova pi\xF9 tardi";
// Data notices (tag 0) for answers that carry no script.
inline constexpr std::string_view NoMail = "Nessun messaggio in attesa";
inline constexpr std::string_view QueryNotRecognised = "Interrogazione non riconosciuta";
inline constexpr std::string_view RequestNotRecognised = "Richiesta non riconosciuta";

inline std::string UnknownService(std::string_view name) {
    return "Il servizio \"" + ScriptLine::Clean(name, 60) +
           "\" non esiste o non \xE8 al momento disponibile.";
}
inline std::string UnknownMapping(std::string_view value) {
    return "Nessuna scheda disponibile per \"" + ScriptLine::Clean(value, 60) + "\".";
}
} // namespace message

// A message box (action 5017) for the subscriber.
inline void AddMessageBox(Answer& answer, std::string_view text) {
    answer.AddLine(ScriptLine("MSGBOX").Text(text).Str());
}

// A data block the client does not show, so a request that gets no script
// still completes.
inline void AddNotice(Answer& answer, std::string_view text) {
    answer.packets.push_back(OutgoingPacket::Data(std::string(text), 0));
}

} // namespace vntd
