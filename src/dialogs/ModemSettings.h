#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dialup/ModemInitString.h"

namespace vnt {

class ProfileFile;

// The modems of the dial-up layer with their initialisation strings
// (ModemInitString), as the modem panel shows and changes them.
struct ModemSetting {
    std::string name;
    std::string initString;
    bool emulated = false;
};

inline constexpr std::size_t InitStringLimit = 60;

std::vector<ModemSetting> LoadModemSettings(const std::vector<std::string>& modemNames,
                                            const ProfileFile& file);
// False when a key could not be written.
bool SaveModemSettings(const std::vector<ModemSetting>& modems, ProfileFile& file);

// What the test button reports for a modem. The emulated modem answers its
// initialisation string as a Hayes modem would: OK for an AT command of
// printable characters within the limit, ERROR otherwise. A real modem
// belongs to the user's dialler, which this panel cannot reach.
std::string ModemTestReport(const ModemSetting& modem);

} // namespace vnt
