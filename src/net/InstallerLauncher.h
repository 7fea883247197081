#pragma once

#include <filesystem>

namespace vnt {

// Decides what happens to a received browser installer once the user agreed
// to install it. A downloaded program is never started unchecked by the
// communication layer; the user interface may supply a launcher that does.
// Returns true when the client should close to let the installation go on.
class InstallerLauncher {
public:
    virtual ~InstallerLauncher() = default;
    virtual bool Launch(const std::filesystem::path& installer) = 0;
};

} // namespace vnt
