#pragma once

#include <string_view>

namespace vnt {

class Directories;

// Action 5043: the server writes one key of a profile file of the client's
// directory. The file must be named by a bare file name: no drive, folder,
// parent part, control byte or character a Windows name may not hold, and
// never the settings file. False when the name is refused or the write fails.
bool IsWritableClientFileName(std::string_view name, std::string_view settingsFileName);
bool WriteClientSetting(const Directories& directories, std::string_view file, std::string_view section,
                        std::string_view key, std::string_view value);

} // namespace vnt
