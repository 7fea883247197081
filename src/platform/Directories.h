#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vnt {

// Where the client keeps its files.
// - The Windows directory holds the settings file and SOCKET.INI:
//   $VNT_WINDOWS_DIR when set, otherwise $XDG_CONFIG_HOME/varneta (or
//   ~/.config/varneta), created on first use.
// - The client directory is the working directory at start-up; every data
//   folder ("\inbox\", "\OUTBOX\", "\dload\", "\ITEMS\") lies below it.
// Folder and file names given with backslashes, in any letter case, resolve
// case-insensitively against what exists on disk, so "\outbox\" and
// "\OUTBOX\" are one folder.
class Directories {
public:
    Directories(std::filesystem::path windowsDirectory, std::filesystem::path clientDirectory,
                std::string executableName);
    // From the environment and the current working directory; executableName
    // is the program's base name ("vnt" gives the settings file "VNT.INI").
    // The Windows directory is created when it is missing.
    static Directories FromEnvironment(std::string_view executableName);

    const std::filesystem::path& WindowsDirectory() const { return m_windows; }
    const std::filesystem::path& ClientDirectory() const { return m_client; }
    // Both found in the Windows directory whatever the letter case on disk.
    std::filesystem::path SettingsFile() const;
    std::filesystem::path SocketIni() const;

    // client directory + relative ("\ITEMS\17.GIF", "inbox\"), resolved
    // case-insensitively component by component; components that do not exist
    // yet keep the spelling given. Empty when relative would leave the directory.
    std::filesystem::path ClientPath(std::string_view relative) const;
    // The same, creating the folder when it is missing; empty when refused or
    // when the folder cannot be created.
    std::filesystem::path ClientFolder(std::string_view folder) const;

private:
    std::filesystem::path m_windows;
    std::filesystem::path m_client;
    std::string m_executable;
};

// "vnt" -> "VNT.INI", "/opt/bin/vnt" -> "VNT.INI", "VNT.EXE" -> "VNT.INI".
std::string SettingsFileName(std::string_view executableName);

// $VNT_WINDOWS_DIR, else $XDG_CONFIG_HOME/varneta, else ~/.config/varneta
// (not created here).
std::filesystem::path DefaultWindowsDirectory();

// base + relative (separators '\\' or '/'; a leading backslash means "below
// base", as in "\outbox\"), each component matched without regard to ASCII
// case against the entries that exist, an exact spelling winning over other
// matches. A relative path that tries to leave base ("..", a leading '/',
// "\\server", drive letters such as "C:") is refused with an empty path.
std::filesystem::path ResolveCaseInsensitive(const std::filesystem::path& base, std::string_view relative);

} // namespace vnt
