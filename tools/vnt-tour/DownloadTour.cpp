/*
 * Drives the client through a download and saves two pictures of the main window, one with the
 * transfer under way and one with the viewers open. It opens the SOFTWARE room, presses its
 * buttons to queue two files, lets them arrive, and then offers three more to be shown. The steps
 * build on each other, so a wait that does not see its effect ends the tour with a message in
 * reason.
 */
#include "DownloadTour.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include <vector>

#include "TourShooter.h"
#include "TourWait.h"
#include "app/ui/CMainFrame.h"
#include "client/ServiceWindows.h"
#include "download/CDloadDoc.h"
#include "download/ui/CDloadView.h"
#include "download/ui/DownloadRegistration.h"
#include "forms/documents/ui/CRoomView.h"
#include "platform/qt/MdiChildFrame.h"
#include "viewers/ui/CViewerPicture.h"
#include "viewers/ui/CViewerText.h"

namespace vnt {
namespace {

// The library's files as the SOFTWARE screen and the seed number them.
constexpr std::uint32_t PictureJpeg = 907;
constexpr std::uint32_t PicturePcx = 908;
constexpr std::uint32_t TextFile = 904;
// The large file takes a few seconds on a loaded machine: a few answer waits.
constexpr int LargeFileWaits = 12;

// False when the room's first view is not a CRoomView or its canvas has no button of that object
// name, so the caller can report it.
bool Press(CDocument& room, const char* button) {
    auto* view = dynamic_cast<CRoomView*>(room.FirstView());
    auto* widget = view ? view->Canvas()->findChild<QPushButton*>(QString::fromLatin1(button)) : nullptr;
    if (!widget)
        return false;
    widget->click();
    return true;
}

// Collected into a list of its own, so closing the windows while going through it does not disturb
// the loop.
template <typename Viewer> std::vector<Viewer*> OpenViewers(CMainFrame& frame) {
    std::vector<Viewer*> viewers;
    for (QMdiSubWindow* window : frame.MdiArea()->subWindowList())
        if (auto* viewer = qobject_cast<Viewer*>(window))
            viewers.push_back(viewer);
    return viewers;
}

} // namespace

bool TourDownloadWindows(ClientRun& run, TourShooter& shooter, std::string& reason) {
    auto* windows = dynamic_cast<ServiceWindows*>(run.Windows());
    CMainFrame* frame = run.Frame();
    if (!windows || !frame)
        return TourFailed(reason, "no download windows in this run");
    CDloadDoc* list = windows->Downloads().Document();
    auto* view = list ? dynamic_cast<CDloadView*>(list->FirstView()) : nullptr;
    if (!view)
        return TourFailed(reason, "no download manager");

    run.App().RunClientScript("GO SOFTWARE");
    CDocument* room = nullptr;
    // The condition stores the room as it looks for it, so once the wait succeeds room is not
    // null.
    if (!TourWaitFor([&] { return (room = windows->Rooms().FindRoomByName("SOFTWARE")) != nullptr; }))
        return TourFailed(reason, "the software library did not open");
    // The clicks reach the form as posted notifications.
    if (!Press(*room, "GRANDE") || !TourWaitFor([&] { return list->Items().size() == 1; }) ||
        !Press(*room, "MEDIO") || !TourWaitFor([&] { return list->Items().size() == 2; }))
        return TourFailed(reason, "the library's buttons queued nothing");

    view->ActivateFrame(ShowCommand::Normal);
    view->Frame()->move(20, 20);
    windows->Downloads().Restart();
    DloadManager& manager = *view->Manager();
    // Far enough in for the speed and the time left to have settled.
    const auto underWay = [&] {
        // The last character is cut off to leave the number: 12% becomes 12 and passes, 9% becomes
        // 9 and waits on. Text that is no number counts as 0.
        QString percentage = view->Percentage()->text();
        percentage.chop(1);
        return manager.IsDownloading() && percentage.toInt() >= 10 &&
               view->RunningDetails()->text().contains(QStringLiteral("KB/s"));
    };
    if (!TourWaitFor(underWay))
        return TourFailed(reason, "the download did not get under way");
    shooter.Save(frame->grab(), "download-1-manager");

    // Stops as soon as the list is empty. A single wait running out is no failure here; only items
    // left after the last of them are.
    for (int wait = 0; wait < LargeFileWaits && !list->Items().empty(); ++wait)
        TourWaitFor([&] { return list->Items().empty(); });
    if (!list->Items().empty())
        return TourFailed(reason, "the library's files did not arrive");

    // As the service offers files to be shown once they are here.
    list->AddOfferedFile(PictureJpeg, "panorama.jpg", 1, true);
    list->AddOfferedFile(PicturePcx, "panorama.pcx", 3, true);
    list->AddOfferedFile(TextFile, "leggimi.txt", 1, true);
    // An empty list alone is not enough: two pictures and one text must be open as well, which is
    // what lets front() be called on the text viewers below.
    if (!TourWaitFor([&] {
            return list->Items().empty() && OpenViewers<CViewerPicture>(*frame).size() == 2 &&
                   OpenViewers<CViewerText>(*frame).size() == 1;
        }))
        return TourFailed(reason, "the offered files were not shown (are the Viewers settings Internal?)");
    view->ActivateFrame(ShowCommand::Minimized);
    int left = 20;
    // Lays the pictures side by side with a gap of 20: one 300 wide at 20 puts the next at 340.
    for (CViewerPicture* viewer : OpenViewers<CViewerPicture>(*frame)) {
        viewer->move(left, 20);
        left += viewer->width() + 20;
    }
    CViewerText* text = OpenViewers<CViewerText>(*frame).front();
    text->setGeometry(20, 220, 600, 260);
    TourWaitFor([] { return true; });
    shooter.Save(frame->grab(), "download-2-viewers");
    for (CViewerPicture* viewer : OpenViewers<CViewerPicture>(*frame))
        viewer->close();
    for (CViewerText* viewer : OpenViewers<CViewerText>(*frame))
        viewer->close();
    return true;
}

} // namespace vnt
