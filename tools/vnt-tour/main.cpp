// The offscreen tour: starts the client as the program does, walks its
// windows (connecting to the service when it can) and writes screenshots.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "DownloadTour.h"
#include "ForumTour.h"
#include "MailTour.h"
#include "NewcomerTour.h"
#include "OfflineReaderTour.h"
#include "ServiceTour.h"
#include "Tour.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/ClientAppUi.h"
#include "client/Client.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vnt-tour FOLDER\n");
        return 2;
    }
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 0);

    QApplication application(argc, argv);
    vnt::PrepareApplication(application);

    // First a newcomer with a Windows directory of its own, then the subscriber.
    vnt::TourResult newcomer;
    if (std::getenv("VNT_TOUR_NO_NEWCOMER") == nullptr) {
        std::error_code error;
        std::filesystem::create_directories(argv[1], error);
        vnt::RunNewcomerTour(argv[1], newcomer);
        for (const auto& path : newcomer.screenshots)
            std::printf("%s\n", path.string().c_str());
        if (!newcomer.reason.empty()) {
            std::fprintf(stderr, "vnt-tour: tour failed: %s\n", newcomer.reason.c_str());
            return 1;
        }
    }

    vnt::Client client;
    if (!client.Start(false))
        return 1;
    vnt::TourOptions options;
    // The tour types the password the store lacks, if the environment gives one.
    if (const char* password = std::getenv("VNT_TOUR_PASSWORD"))
        options.password = password;
    vnt::ClientRun& run = client.Run();
    options.whileConnected = [&run](vnt::TourShooter& shooter, std::string& reason) {
        return vnt::TourServiceWindows(run, shooter, reason) && vnt::TourMailWindows(run, shooter, reason) &&
               vnt::TourDownloadWindows(run, shooter, reason) && vnt::TourForumWindow(run, shooter, reason);
    };
    options.afterConnection = [&run](vnt::TourShooter& shooter, std::string& reason) {
        return vnt::TourOfflineReader(run, shooter, reason);
    };
    const vnt::TourResult result = vnt::RunTour(*run.Frame(), argv[1], options);
    for (const auto& path : result.screenshots)
        std::printf("%s\n", path.string().c_str());
    if (!result.ok) {
        std::fprintf(stderr, "vnt-tour: tour failed: %s\n", result.reason.c_str());
        return 1;
    }
    return 0;
}
