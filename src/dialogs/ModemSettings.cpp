/*
 * Reads the initialisation strings of the named modems, writes edited ones back and words the
 * result of a test. The test judges the string alone and sends nothing to a device. A modem counts
 * as emulated when its name equals DialUpSettings::EmulatedModem.
 */
#include "dialogs/ModemSettings.h"

#include "dialup/DialUpSettings.h"
#include "dialup/ModemInitString.h"
#include "platform/ProfileFile.h"

namespace vnt {

namespace {

// The size test comes first, so the index reads after it stay in range. A bare AT passes, and 60
// characters pass where 61 fail.
bool HayesAccepts(std::string_view command) {
    if (command.size() < 2 || command.size() > InitStringLimit)
        return false;
    if ((command[0] != 'A' && command[0] != 'a') || (command[1] != 'T' && command[1] != 't'))
        return false;
    for (unsigned char c : command)
        if (c < 0x20 || c > 0x7E)
            return false;
    return true;
}

} // namespace

std::vector<ModemSetting> LoadModemSettings(const std::vector<std::string>& modemNames,
                                            const ProfileFile& file) {
    std::vector<ModemSetting> modems;
    for (const std::string& name : modemNames)
        modems.push_back({name, ModemInitString(file, name), name == DialUpSettings::EmulatedModem});
    return modems;
}

bool SaveModemSettings(const std::vector<ModemSetting>& modems, ProfileFile& file) {
    bool ok = true;
    // The write stands before && ok, so one failed key does not stop the remaining modems from
    // being written.
    for (const ModemSetting& modem : modems)
        ok = SetModemInitString(file, modem.name, modem.initString) && ok;
    return ok;
}

std::string ModemTestReport(const ModemSetting& modem) {
    if (!modem.emulated)
        return "Prova non disponibile: questo modem \xE8 usato dal programma di chiamata indicato nelle "
               "impostazioni (sezione DialUp, chiave Dialer).";
    if (HayesAccepts(modem.initString))
        return "Il modem risponde: OK";
    return "Il modem risponde: ERROR. Controlla la stringa di inizializzazione o torna a quella standard (" +
           std::string(StandardInitString) + ").";
}

} // namespace vnt
