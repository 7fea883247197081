#pragma once

#include <filesystem>
#include <string>

namespace vnt {

// Puts the files installed with the client (folders inbox, outbox, dload,
// ITEMS, the item placeholder, the welcome and licence texts) into the client
// directory. Whatever is missing is copied from the template; an existing
// file or folder is never replaced, and an existing folder is matched without
// regard to letter case so "OUTBOX" is not doubled by "outbox". ".keep" files
// only hold empty folders in the template and are not copied.
struct InstallResult {
    bool ok = false;
    bool firstStart = false; // the target was missing or empty
    int filesCopied = 0;
    std::string reason; // why it failed, with the path concerned
};

InstallResult EnsureClientDirectory(const std::filesystem::path& templateDir,
                                    const std::filesystem::path& target);

// $XDG_DATA_HOME/varneta, else ~/.local/share/varneta (not created here).
std::filesystem::path DefaultClientDirectory();

} // namespace vnt
