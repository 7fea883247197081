// The client's entry point: builds the objects of one run, hands them to the
// application object and runs the event loop, or the offscreen tour.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "app/InterpreterSlot.h"
#include "client/InstalledVocabulary.h"
#include "client/MailTour.h"
#include "client/ServiceTour.h"
#include "client/ServiceWindows.h"
#include "settings/OSettings.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/ClientAppUi.h"
#include "client/ClientRun.h"
#include "client/tour/Tour.h"
#include "dialup/ImmediateDialUp.h"
#include "forms/script/OCommandParser.h"
#include "platform/ClientDirectoryInstaller.h"
#include "platform/Directories.h"
#include "platform/ProfileFile.h"
#include "platform/Resources.h"
#include "platform/qt/KeychainSecretStore.h"
#include "platform/qt/QtMessageQueue.h"
#include "platform/qt/QtPrompts.h"

namespace {

// "--tour DIR" anywhere on the command line; nothing when absent.
std::optional<std::string> TourFolder(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--tour") == 0)
            return std::string(argv[i + 1]);
    return std::nullopt;
}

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
    if (HasFlag(argc, argv, "--user-directory") && !EnterUserClientDirectory())
        return 1;
    const std::optional<std::string> tour = TourFolder(argc, argv);
    if (tour && std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 0);

    QApplication application(argc, argv);
    vnt::PrepareApplication(application);

    vnt::Directories directories = vnt::Directories::FromEnvironment("vnt");
    vnt::KeychainSecretStore secrets;
    vnt::OSettings settings(vnt::ProfileFile(directories.SettingsFile()), &secrets);
    vnt::QtMessageQueue queue;
    vnt::QtPrompts prompts;
    // The vocabulary is read as the application object is built; one parser
    // serves every script.
    const vnt::OVocabulary vocabulary = vnt::LoadInstalledVocabulary();
    vnt::OCommandParser parser(vocabulary);
    // The script executor takes its place once the main frame is there.
    vnt::InterpreterSlot interpreter;
    // The hosts are reached over the network; a modem call is only logged.
    vnt::ImmediateDialUp dialUp;

    vnt::ClientRun run({directories, settings, prompts, queue, interpreter, dialUp});
    run.SetWindowsFactory(vnt::ServiceWindows::Factory(parser, interpreter));
    run.ChannelUi().SetBeep([] { QApplication::beep(); });
    prompts.SetOwnerResolver([&run](vnt::WindowHandle window) -> QWidget* {
        vnt::CMainFrame* frame = run.Frame();
        return frame && window == frame->Core().Handle() ? frame : nullptr;
    });
    if (!run.Start(!tour)) {
        prompts.SetOwnerResolver({});
        return 1;
    }

    int exitCode = 0;
    if (tour) {
        vnt::TourOptions options;
        // The tour types the password the store lacks, if the environment gives one.
        if (const char* password = std::getenv("VNT_TOUR_PASSWORD"))
            options.password = password;
        options.whileConnected = [&run](vnt::TourShooter& shooter, std::string& reason) {
            return vnt::TourServiceWindows(run, shooter, reason) &&
                   vnt::TourMailWindows(run, shooter, reason);
        };
        const vnt::TourResult result = vnt::RunTour(*run.Frame(), *tour, options);
        for (const auto& path : result.screenshots)
            std::printf("%s\n", path.string().c_str());
        if (!result.ok) {
            std::fprintf(stderr, "vnt: tour failed: %s\n", result.reason.c_str());
            exitCode = 1;
        }
    } else {
        exitCode = QApplication::exec();
    }

    prompts.SetOwnerResolver({});
    run.Stop();
    return exitCode;
}
