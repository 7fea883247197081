#pragma once

#include "net/InstallerLauncher.h"
#include "net/NetContext.h"

namespace vnt {

// The conservative installer decision: the downloaded program is not started;
// the user is told where it was saved and may have its folder opened in the
// file manager, and the client stays open so the user can close it when
// ready to install.
class InstallerLocationNotice : public InstallerLauncher {
public:
    explicit InstallerLocationNotice(NetContext& context) : m_context(context) {}
    bool Launch(const std::filesystem::path& installer) override;

private:
    NetContext& m_context;
};

} // namespace vnt
