#pragma once

#include <string>
#include <vector>

#include "dialup/RasTypes.h"

namespace vnt {

class OSettings;

// The dial-up keys of the settings file (section DialUp): the fixed account
// of the access nodes without PAP, the user's own dialler and hang-up
// commands (empty: the emulated modem places the call), and the configured
// modems (Modem1, Modem2, ...; the emulated modem when none is named).
struct DialUpSettings {
    static constexpr const char* Section = "DialUp";
    static constexpr const char* DefaultUserName = "guest";
    static constexpr const char* EmulatedModem = "Modem emulato Varneta";

    std::string fixedUserName = DefaultUserName;
    // Stored scrambled as the user's password is; no built-in default.
    std::string fixedPassword;
    std::string dialCommand;
    std::string hangUpCommand;
    std::vector<ras::RasDevInfo> devices;

    static DialUpSettings Read(OSettings& settings);
    bool UsesEmulatedModem() const { return dialCommand.empty(); }
};

} // namespace vnt
