/*
 * Fills the parameters of a call from the settings, taking the credentials from one of three
 * sources while the entry name and number are set the same way for all of them.
 */
#include "dialup/DialParameters.h"

#include "dialup/DialUpSettings.h"
#include "settings/OSettings.h"

namespace vnt {

ras::RasDialParams BuildDialParameters(const OSettings& settings, const DialUpSettings& dialUp) {
    ras::RasDialParams params;
    params.entryName = ServiceEntryName;
    params.phoneNumber = settings.TelPrimary();
    // This test comes first, so without PAP the first-registration flag has no effect.
    if (!settings.UsePAP()) {
        params.userName = dialUp.fixedUserName;
        params.password = dialUp.fixedPassword;
    } else if (settings.FirstRegistration()) {
        params.userName = settings.GetUserName();
        params.password = "&&" + settings.ExtraRegistrationText() + "&&";
    } else {
        params.userName = settings.GetUserName();
        params.password = settings.GetPassword();
    }
    return params;
}

} // namespace vnt
