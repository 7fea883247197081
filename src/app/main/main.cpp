// The client's entry point: builds the objects of one run, hands them to the
// application object and runs the event loop, or the offscreen tour.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "app/CClientApp.h"
#include "app/ChannelAdapter.h"
#include "app/CommandInterpreter.h"
#include "app/ShellChannelUi.h"
#include "app/settings/OSettings.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/ClientAppUi.h"
#include "app/ui/Tour.h"
#include "dialup/ImmediateDialUp.h"
#include "net/NetContext.h"
#include "net/OSocketLib.h"
#include "net/OTcpIpChan.h"
#include "platform/Directories.h"
#include "platform/ProfileFile.h"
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

} // namespace

int main(int argc, char** argv) {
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
    // Scripts are completed unrun until the command interpreter joins the build.
    vnt::CompletingInterpreter interpreter;
    vnt::CClientApp app({directories, settings, prompts, queue, interpreter});

    vnt::ShellChannelUi channelUi(app);
    channelUi.SetBeep([] { QApplication::beep(); });
    // The hosts are reached over the network; a modem call is only logged.
    vnt::ImmediateDialUp dialUp;
    vnt::OSocketLib sockets(queue, settings, dialUp);
    vnt::NetContext net{queue, prompts, settings, directories};

    std::unique_ptr<vnt::CMainFrame> frame;
    vnt::StartupHooks hooks;
    // No phonebook library to load on this platform: the dial-up layer needs none.
    hooks.createChannel = [&]() -> std::unique_ptr<vnt::AppChannel> {
        return std::make_unique<vnt::ChannelAdapter>(
            std::make_unique<vnt::OTcpIpChan>(net, channelUi, sockets));
    };
    hooks.createMainFrame = [&]() -> vnt::MainFrameCore* {
        frame = std::make_unique<vnt::CMainFrame>(app);
        net.mainFrame = frame->Core().Handle();
        net.indicators = &frame->Core();
        prompts.SetOwnerResolver([&frame](vnt::WindowHandle window) -> QWidget* {
            return frame && window == frame->Core().Handle() ? frame.get() : nullptr;
        });
        if (!tour)
            frame->show();
        return &frame->Core();
    };
    if (!app.InitInstance(std::move(hooks)))
        return 1;

    int exitCode = 0;
    if (tour) {
        const vnt::TourResult result = vnt::RunTour(*frame, *tour);
        for (const auto& path : result.screenshots)
            std::printf("%s\n", path.string().c_str());
        if (!result.ok) {
            std::fprintf(stderr, "vnt: tour failed: %s\n", result.reason.c_str());
            exitCode = 1;
        }
    } else {
        exitCode = QApplication::exec();
    }

    net.indicators = nullptr;
    prompts.SetOwnerResolver({});
    frame.reset();
    app.ExitInstance();
    return exitCode;
}
