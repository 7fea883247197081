#pragma once

#include <array>
#include <string>

namespace vnt {

// What the preference and registration dialogs show and hand back; the store
// fills them before a dialog runs and applies them when it is confirmed.

struct GeneralPreferences {
    bool sound = true;
    bool downloadRestart = true;
    bool savePassword = false;
    std::string messageFont;
    bool alreadyCertified = false;
    std::string htmlViewer; // Viewers/HTML, "Browser World Wide Web:"
    std::string pdfViewer;  // Viewers/PDF, "Visualizzatore file Acrobat:"
};

struct MailPreferences {
    int urgent = 1;
    int normal = 2;
    int advertising = 3;
    int attach = 2;
    bool sendOutboxAtStart = true;
    bool downloadMailAtStart = false;
};

struct ConnectionPreferences {
    std::string accessNumber; // Preferences/TelPrimary and SLIP/Number of SOCKET.INI
    std::string prefix;       // Preferences/Prefisso
    bool usePAP = false;
};

inline constexpr int PersonalDataCount = 18;

// Indexes of the personal data, in the store's order.
enum class PersonalField {
    Nome,
    Cognome,
    Azienda,
    Via,
    CAP,
    Citta,
    Provincia,
    DataNascita,
    Hobby,
    Professione,
    Telefono,
    Sesso,
    AreaLavorativa,
    InternetSpeed,
    Interesse,
    LuogoConnessione,
    ConoscenzaVNT,
    Preferenze,
};

struct RegistrationData {
    std::string userName;
    std::string password;
    bool savePassword = false;
    std::array<std::string, PersonalDataCount> personalData;

    std::string& operator[](PersonalField field) { return personalData[static_cast<std::size_t>(field)]; }
    const std::string& operator[](PersonalField field) const {
        return personalData[static_cast<std::size_t>(field)];
    }
};

} // namespace vnt
