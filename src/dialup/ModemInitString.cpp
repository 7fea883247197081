/*
 * Reads and writes a modem's initialisation string in the dial-up section; both directions build
 * the key through InitKey, so a written value is found again: a modem named Alpha uses "Init
 * Alpha".
 */
#include "dialup/ModemInitString.h"

#include "dialup/DialUpSettings.h"
#include "platform/ProfileFile.h"

namespace vnt {

namespace {

std::string InitKey(std::string_view modemName) {
    return "Init " + std::string(modemName);
}

} // namespace

std::string ModemInitString(const ProfileFile& file, std::string_view modemName) {
    return file.GetString(DialUpSettings::Section, InitKey(modemName), StandardInitString);
}

bool SetModemInitString(ProfileFile& file, std::string_view modemName, std::string_view initString) {
    return file.WriteString(DialUpSettings::Section, InitKey(modemName), initString);
}

} // namespace vnt
