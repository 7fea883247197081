/*
 * Maps a numeric connection state to a string id and from there to its display text, packing three
 * separate ranges of states into one unbroken run of ids so that a single array can hold the
 * texts.
 */
#include "dialup/ConnectionStateText.h"

#include <array>

namespace vnt {

namespace {

constexpr unsigned FirstStateId = 100;
constexpr unsigned UndefinedStateId = 99;

// Ids 100 to 123 in order.
constexpr std::array<const char*, 24> Texts{
    "Apertura della porta",
    "Porta aperta",
    "Chiamata in corso",
    "Connesso",
    "Tutti i dispositivi connessi",
    "Verifica d'accesso",
    "Notifica della verifica",
    "Authentication Retry",
    "Callback Requested",
    "Change Password Requested",
    "Projection Phase Started",
    "Calcolo delle velocita' di connessione",
    "Authentication Acknowledged",
    "Reauthenticatation Started",
    "Verificato",
    "Preparation For Callback",
    "Reset del modem",
    "Waiting For Callback",
    "Interactive",
    "Retry Authentication",
    "Callback Set By Caller",
    "Password Expired",
    "Connesso",
    "Disconnesso",
};

} // namespace

unsigned ConnectionStateStringId(unsigned state) {
    if (state <= 17)
        return FirstStateId + state;
    // These follow the eighteen low states: 0x1002 gives 100 + 18 + 2 = 120, which is Texts[20],
    // "Callback Set By Caller".
    if (state >= 0x1000 && state <= 0x1003)
        return FirstStateId + 18 + (state - 0x1000);
    if (state == 0x2000 || state == 0x2001)
        return FirstStateId + 22 + (state - 0x2000);
    return UndefinedStateId;
}

std::string ConnectionStateText(unsigned state) {
    const unsigned id = ConnectionStateStringId(state);
    // The undefined id lies below FirstStateId, so it has to be caught before the unsigned
    // subtraction, which would wrap and index far outside the array.
    if (id == UndefinedStateId)
        return "Errore non definito";
    return Texts[id - FirstStateId];
}

} // namespace vnt
