#pragma once

#include "dialup/RasTypes.h"

namespace vnt {

class OSettings;
struct DialUpSettings;

// The name of the service's phonebook entry.
inline constexpr const char* ServiceEntryName = "Varneta";

// The dial parameters of the service's entry: the access number, and the
// account the line is certified with. With PAP the subscriber's own name and
// password (for the first registration, "&&" + the registration text + "&&");
// without PAP the fixed account of the dial-up settings.
ras::RasDialParams BuildDialParameters(const OSettings& settings, const DialUpSettings& dialUp);

} // namespace vnt
