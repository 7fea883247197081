#pragma once

#include <string>
#include <string_view>

namespace vnt {

class ProfileFile;

// A modem's initialisation string, kept in the settings file as
// DialUp/"Init <modem name>"; the standard string when none was set. The
// user's dialler gets it as VNT_DIAL_INIT.
inline constexpr const char* StandardInitString = "AT&F";

std::string ModemInitString(const ProfileFile& file, std::string_view modemName);
bool SetModemInitString(ProfileFile& file, std::string_view modemName, std::string_view initString);

} // namespace vnt
