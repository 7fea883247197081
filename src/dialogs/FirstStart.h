#pragma once

#include <functional>

#include "platform/MessageQueue.h"

namespace vnt {

class OSettings;
class Prompts;

inline constexpr const char* FirstStartText =
    "Prima di procedere alla certificazione, controlla i parametri di comunicazione e confermali.\n"
    "ATTENZIONE: cambia la stringa di inizializzazione del modem soltanto dopo aver provato con quella "
    "standard.";
// Asked before the registration, so that a subscriber who installs the
// client afresh signs in with his account instead of registering again.
inline constexpr const char* ExistingSubscriberText =
    "Sei gi\xE0 abbonato a Varneta?\n\n"
    "Rispondi S\xEC se hai gi\xE0 un nome di utente e una password: ti collegherai con quelli, senza una "
    "nuova registrazione (la scelta resta nelle Preferenze generali, \"Utente gi\xE0 certificato\").\n"
    "Rispondi No per registrarti come nuovo abbonato.";

inline constexpr const char* WelcomeFileName = "welcome.txt";
inline constexpr const char* LicenseFileName = "license.txt";

// The steps of a newcomer's first start that have windows; each returns
// false when the user cancelled it (or, for the modem panel, when it could
// not be started).
struct FirstStartSteps {
    std::function<bool(const char* fileName)> showText;
    std::function<bool()> connectionPreferences;
    std::function<bool()> modemPanel;
    std::function<bool()> registration;
};

// Before the very first connection: the welcome text and the licence, the
// message about the connection parameters, the connection preferences, the
// modem panel, then either the registration or, for a subscriber who says
// he already has an account, "Utente già certificato" set so the first
// certification is an ordinary one. Stops at the first step cancelled;
// false then, and the client stays offline.
bool PrepareFirstStart(OSettings& settings, Prompts& prompts, WindowHandle owner,
                       const FirstStartSteps& steps);

} // namespace vnt
