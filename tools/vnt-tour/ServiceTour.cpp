/*
 * Drives the client's service windows as a user would and saves eight pictures. It starts from the
 * main form and the primary services window, goes on to the cinema room and a search there, then
 * to the navigator, two more rooms and the favourites dialog. Each step clicks or sends a command,
 * then polls with TourWaitFor until the window or rows it expects are there. The order matters:
 * later steps reuse windows that earlier ones opened, and the first step that fails ends the walk
 * with its reason.
 */
#include "ServiceTour.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

#include <functional>

#include "TourShooter.h"
#include "TourWait.h"
#include "app/ui/CMainFrame.h"
#include "client/ServiceWindows.h"
#include "forms/documents/CExplorerDoc.h"
#include "forms/documents/CPrimaryDoc.h"
#include "forms/documents/NavigationSubjects.h"
#include "forms/documents/ui/CExplorerView.h"
#include "forms/documents/ui/CPrimaryView.h"
#include "forms/documents/ui/CRoomView.h"
#include "forms/documents/ui/NavigationRegistration.h"
#include "net/OCommunicationChannel.h"
#include "platform/CommandIds.h"
#include "platform/DocTemplate.h"
#include "platform/qt/MdiChildFrame.h"
#include "widgets/ui/COutlineListBox.h"
#include "widgets/ui/CPictureButton.h"
#include "widgets/ui/CPictureListBox.h"

namespace vnt {

namespace {

constexpr std::uint32_t CinemaButton = 1083;

// Null both when no room has that name and when its first view is not a room view. This lets the
// waits below poll it until the room has come.
CRoomView* RoomView(ServiceWindows& windows, const char* name) {
    CDocument* room = windows.Rooms().FindRoomByName(name);
    return room ? dynamic_cast<CRoomView*>(room->FirstView()) : nullptr;
}

// Finds a control by its Qt object name and its type together. A control of another type under the
// same name gives null, so callers check before use.
template <typename Widget> Widget* RoomControl(CRoomView& view, const char* name) {
    return view.Canvas()->findChild<Widget*>(QString::fromLatin1(name));
}

// The room's frame in front, normal size, as a user brings it up.
void BringUp(CRoomView& view) {
    // A view without a frame is left as it is.
    if (QMdiSubWindow* frame = view.Frame()) {
        frame->showNormal();
        frame->mdiArea()->setActiveSubWindow(frame);
    }
}

} // namespace

bool TourServiceWindows(ClientRun& run, TourShooter& shooter, std::string& reason) {
    auto* windows = dynamic_cast<ServiceWindows*>(run.Windows());
    CMainFrame* frame = run.Frame();
    if (!windows || !frame)
        return TourFailed(reason, "no service windows in this run");

    // Room for the service's windows side by side, as on a desktop.
    frame->resize(1024, 720);
    // The start-up script: "GO MAIN_FORM" opens the main form's room and the
    // primary services window, whose lists the answer fills.
    CDocTemplate& primary = windows->Navigation().PrimaryTemplate();
    // Fetched again for each use, and null until the start-up script's answer has made the
    // document.
    auto primaryView = [&primary]() -> CPrimaryView* {
        CDocument* document = primary.FirstDocument();
        return document ? dynamic_cast<CPrimaryView*>(document->FirstView()) : nullptr;
    };
    // The rooms' pictures come in answers of their own: the shots wait for them.
    auto idle = [&run] { return run.Channel() && !run.Channel()->AnyAwaitingAnswer(); };
    // Both lists must have rows, not just the window be open: the document can exist before its
    // contents arrive. The view is tested for null before its lists are read.
    if (!TourWaitFor([&] {
            CPrimaryView* view = primaryView();
            return RoomView(*windows, "MAIN_FORM") && view && view->ServicesList()->GetCount() > 0 &&
                   view->NewsList()->GetCount() > 0 && idle();
        }))
        return TourFailed(reason, "the main form did not come after Connetti");
    shooter.Save(frame->grab(), "service-1-primary-services");

    // Cannot be null here, as the wait above has just found this room. The pointer is kept to the
    // end of the tour, so the room must stay open until then.
    CRoomView* mainForm = RoomView(*windows, "MAIN_FORM");
    BringUp(*mainForm);
    // The result is not checked: if the channel stays busy up to the time limit, the picture is
    // taken all the same.
    TourWaitFor(idle);
    shooter.Save(frame->grab(), "service-2-main-form-room");

    primaryView()->Frame()->showMaximized();
    primaryView()->SubjectButton(CinemaButton)->click();
    if (!TourWaitFor([&] { return RoomView(*windows, "CINEMA") != nullptr && idle(); }))
        return TourFailed(reason, "\"Cinema\" did not open its room");
    CRoomView* cinema = RoomView(*windows, "CINEMA");
    // The user puts the main form and the primary services aside.
    mainForm->Frame()->showMinimized();
    // Both windows are minimised rather than closed, because they are restored further down, where
    // more subject buttons are clicked.
    primaryView()->Frame()->showMinimized();
    BringUp(*cinema);
    cinema->Frame()->move(0, 0);
    TourWaitFor(idle);
    shooter.Save(frame->grab(), "service-3-cinema-room");

    auto* city = RoomControl<QLineEdit>(*cinema, "CITTA");
    auto* search = RoomControl<QPushButton>(*cinema, "CERCA");
    auto* programme = RoomControl<QListWidget>(*cinema, "PROGRAMMA");
    if (!city || !search || !programme)
        return TourFailed(reason, "the Cinema room has no search");
    city->setText(QStringLiteral("Roma"));
    search->click();
    // Any row counts as a result, which relies on the list being empty before the search.
    if (!TourWaitFor([&] { return programme->count() > 0; }))
        return TourFailed(reason, "the search did not fill the list");
    shooter.Save(frame->grab(), "service-4-cinema-search");

    frame->Core().OnCommand(cmd::Navigator);
    CDocTemplate& explorer = windows->Navigation().ExplorerTemplate();
    auto explorerView = [&explorer]() -> CExplorerView* {
        CDocument* document = explorer.FirstDocument();
        return document ? dynamic_cast<CExplorerView*>(document->FirstView()) : nullptr;
    };
    // The view is asked for twice on purpose: the first call guards the second while the document
    // does not exist yet.
    if (!TourWaitFor([&] { return explorerView() && explorerView()->List()->GetCount() > 0; }))
        return TourFailed(reason, "the navigator stayed empty");
    auto* navigator = static_cast<CExplorerDoc*>(explorer.FirstDocument());
    // Taken before any folder is expanded, as the measure for the wait after Activate.
    const int topLevel = explorerView()->List()->GetCount();
    int folder = -1;
    // Stops at the first row with a folder picture; rows without an item are passed over. The row
    // number found is what Activate takes.
    for (int line = 0; line < topLevel && folder < 0; ++line)
        if (const COutlineItem* item = explorerView()->GetItem(line))
            if (CExplorerDoc::IsFolderPicture(item->kind))
                folder = line;
    if (folder < 0)
        return TourFailed(reason, "the navigator shows no folder");
    navigator->Activate(folder);
    // Expanding adds rows to the same list: with 5 rows at the top and a folder of 3, the count
    // goes from 5 to 8 and the wait ends. A folder with nothing in it would run into the time
    // limit.
    if (!TourWaitFor([&] { return explorerView()->List()->GetCount() > topLevel; }))
        return TourFailed(reason, "the navigator's folder did not expand");
    explorerView()->Frame()->showNormal();
    frame->MdiArea()->setActiveSubWindow(explorerView()->Frame());
    frame->Action(cmd::Tile)->trigger();
    TourWaitFor(idle);
    shooter.Save(frame->grab(), "service-5-navigator");

    // A few more services, then the window menu's two arrangements of them.
    mainForm->Frame()->showNormal();
    primaryView()->Frame()->showNormal();
    for (const PrimarySubject& subject : PrimarySubjects) {
        // The captions are compared as string views, by their text and not by pointer. They are
        // opened in the order PrimarySubjects lists them.
        if (std::string_view(subject.caption) != "Edicola" && std::string_view(subject.caption) != "Musica")
            continue;
        // Counted before the click, so that the new room can be told from those already open: with
        // 2 room documents before, the wait ends at 3. A click that adds no document fails the
        // tour after the time limit.
        const std::size_t before = windows->RoomTemplate().Documents().size();
        primaryView()->SubjectButton(subject.id)->click();
        if (!TourWaitFor([&] { return windows->RoomTemplate().Documents().size() > before && idle(); }))
            return TourFailed(reason, std::string("\"") + subject.caption + "\" did not open its room");
    }
    // Tile and cascade act on the windows restored and opened above, so both pictures show the
    // same set.
    frame->Action(cmd::Tile)->trigger();
    TourWaitFor(idle);
    shooter.Save(frame->grab(), "service-6-tiled");
    frame->Action(cmd::Cascade)->trigger();
    TourWaitFor(idle);
    shooter.Save(frame->grab(), "service-7-cascaded");

    bool favourites = false;
    // Returns after the dialog has been shot and rejected; the flag stays false if none came up.
    TourShootModal(*frame, cmd::FavouriteList, shooter, "service-8-favourites", favourites);
    if (!favourites)
        return TourFailed(reason, "the favourites dialog did not open");
    return true;
}

} // namespace vnt
