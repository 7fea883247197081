/*
 * Turns a numeric error code into an Italian message by searching a fixed table from the front.
 * The caller receives its own copy of the text, or nothing when no row carries the code.
 */
#include "dialup/RasErrorText.h"

#include <algorithm>
#include <array>
#include <utility>

#include "dialup/RasTypes.h"

namespace vnt {

namespace {

using Entry = std::pair<int, const char*>;

// The array takes its size from the rows, so adding one needs no count. The rows may stand in any
// order because the search is linear, but with a duplicate code only the first row would ever be
// found. Success has no row, so 0 yields nothing.
constexpr std::array Texts{
    Entry{ras::error::InvalidHandle, "Handle della connessione non valido."},
    Entry{ras::error::AlreadyExists, "La voce della rubrica esiste gia'."},
    Entry{ras::error::PortAlreadyOpen, "La porta e' gia' aperta."},
    Entry{ras::error::BufferTooSmall, "Il buffer del chiamante e' troppo piccolo."},
    Entry{ras::error::DeviceNotFound, "Il dispositivo non esiste."},
    Entry{ras::error::CannotLoadPhonebook, "Impossibile caricare la rubrica."},
    Entry{ras::error::CannotFindEntry, "Impossibile trovare la voce della rubrica."},
    Entry{ras::error::Disconnected, "La porta e' stata disconnessa dal computer remoto."},
    Entry{ras::error::HardwareFailure, "La porta e' stata disconnessa per un guasto del modem."},
    Entry{ras::error::UserDisconnection, "La porta e' stata disconnessa dall'utente."},
    Entry{ras::error::PortNotAvailable, "La porta e' gia' in uso o non e' configurata per la chiamata."},
    Entry{ras::error::LineBusy, "La linea e' occupata."},
    Entry{ras::error::NoAnswer, "Nessuna risposta."},
    Entry{ras::error::NoCarrier, "Nessuna portante."},
    Entry{ras::error::NoDialTone, "Nessun segnale di linea."},
    Entry{ras::error::AuthenticationFailure,
          "Accesso negato: nome utente o password non validi per il dominio."},
    Entry{ras::error::PppNoResponse, "Il computer remoto non risponde (PPP)."},
    Entry{ras::error::CannotStartDialler, "Impossibile avviare il programma di chiamata."},
};

} // namespace

std::optional<std::string> RasErrorText(int error) {
    // For example, 676 stops at the LineBusy row and gives "La linea e' occupata.", while 677 runs
    // to the end and gives nothing.
    const auto found = std::find_if(Texts.begin(), Texts.end(),
                                    [error](const Entry& entry) { return entry.first == error; });
    if (found == Texts.end())
        return std::nullopt;
    return std::string(found->second);
}

} // namespace vnt
