/*
 * Writes one value to a profile file in the client's directory, after checking that the name is a
 * bare file name and not that of the settings file. A refused name or an empty path returns false
 * before a ProfileFile is made.
 */
#include "forms/run/SettingsWrite.h"

#include "forms/script/WordCompare.h"
#include "platform/Directories.h"
#include "platform/ProfileFile.h"

namespace vnt {

bool IsWritableClientFileName(std::string_view name, std::string_view settingsFileName) {
    if (name.empty() || name == "." || name == "..")
        return false;
    for (const char c : name) {
        // Where char is signed, a byte above 0x7F is negative and would pass as below 0x20,
        // refusing names with accented letters.
        const auto byte = static_cast<unsigned char>(c);
        // Besides separators, what a Windows file name may not hold: the
        // folder must stay readable by the Windows client.
        if (byte < 0x20 || byte == 0x7F || std::string_view("/\\:\"<>|?*").find(c) != std::string_view::npos)
            return false;
    }
    return !EqualsNoCase(name, settingsFileName);
}

bool WriteClientSetting(const Directories& directories, std::string_view file, std::string_view section,
                        std::string_view key, std::string_view value) {
    if (!IsWritableClientFileName(file, directories.SettingsFile().filename().string()))
        return false;
    const std::filesystem::path path = directories.ClientPath(file);
    if (path.empty())
        return false;
    ProfileFile profile(path);
    return profile.WriteString(section, key, value);
}

} // namespace vnt
