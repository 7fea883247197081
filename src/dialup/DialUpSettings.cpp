/*
 * Reads the dial-up section of the profile into a plain value object, supplying defaults for the
 * user name and for an empty modem list.
 */
#include "dialup/DialUpSettings.h"

#include "settings/OSettings.h"
#include "settings/PasswordScrambler.h"

namespace vnt {

DialUpSettings DialUpSettings::Read(OSettings& settings) {
    const ProfileFile& file = settings.Profile();
    DialUpSettings values;
    values.fixedUserName = file.GetString(Section, "User", DefaultUserName);
    values.fixedPassword = PasswordScrambler(PasswordScrambler::KeyFromEnvironment())
                               .Unscramble(file.GetString(Section, "Password"));
    values.dialCommand = file.GetString(Section, "Dialer");
    values.hangUpCommand = file.GetString(Section, "HangUp");
    // The numbering must run from 1 without gaps: with Modem1 and Modem3 set but Modem2 missing or
    // empty, the loop stops at 2 and just Modem1 is listed.
    for (int n = 1;; ++n) {
        const std::optional<std::string> modem = file.FindString(Section, "Modem" + std::to_string(n));
        if (!modem || modem->empty())
            break;
        values.devices.push_back({ras::DeviceTypeModem, *modem});
    }
    if (values.devices.empty())
        values.devices.push_back({ras::DeviceTypeModem, EmulatedModem});
    return values;
}

} // namespace vnt
