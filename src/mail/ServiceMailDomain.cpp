/*
 * Reads the mail domain from the settings file on each call, with a built-in default.
 */
#include "mail/ServiceMailDomain.h"

#include "platform/Directories.h"
#include "platform/ProfileFile.h"

namespace vnt {

std::string ServiceMailDomain(const Directories& directories) {
    return ProfileFile(directories.SettingsFile()).GetString("Mail", "Domain", DefaultServiceMailDomain);
}

} // namespace vnt
