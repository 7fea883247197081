// The client's entry point: makes the composition root and runs the event loop.
#include <QApplication>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "app/ui/ClientAppUi.h"
#include "client/Client.h"
#include "platform/ClientDirectoryInstaller.h"
#include "platform/Directories.h"
#include "platform/Resources.h"
#include "settings/OSettings.h"

namespace {

bool HasFlag(int argc, char** argv, const char* flag) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], flag) == 0)
            return true;
    return false;
}

// "--user-directory": the installed launcher's way in. The client directory
// becomes the per-user data folder, filled from the installed template on
// first start (and mended when files were lost), before anything reads it.
bool EnterUserClientDirectory() {
    const std::filesystem::path target = vnt::DefaultClientDirectory();
    const vnt::InstallResult installed = vnt::EnsureClientDirectory(vnt::DataDirectory() / "client", target);
    std::error_code error;
    if (installed.ok)
        std::filesystem::current_path(target, error);
    if (!installed.ok || error) {
        std::fprintf(stderr, "vnt: cannot prepare %s: %s\n", target.c_str(),
                     installed.ok ? error.message().c_str() : installed.reason.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // Before anything reads settings, data or the display: packaging checks run it headless.
    if (HasFlag(argc, argv, "--version")) {
        std::printf("vnt %s (client %s)\n", VNT_VERSION, vnt::OSettings::ClientVersion);
        return 0;
    }
    if (HasFlag(argc, argv, "--user-directory") && !EnterUserClientDirectory())
        return 1;

    QApplication application(argc, argv);
    vnt::PrepareApplication(application);

    vnt::Client client;
    if (!client.Start(true))
        return 1;
    return QApplication::exec();
}
