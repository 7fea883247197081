#pragma once

#include <string>

namespace vnt {

class Directories;

// The service's own mail domain: the settings file's Mail/Domain, by
// default "varneta.it". An address with it (or without any at sign) names a
// subscriber of the service.
inline constexpr const char* DefaultServiceMailDomain = "varneta.it";
std::string ServiceMailDomain(const Directories& directories);

} // namespace vnt
