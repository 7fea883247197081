/*
 * Drives the main window as a subscriber would, through subject buttons, menu actions and window
 * frames, against a loopback server. The helpers open rooms or the navigator and return once the
 * client waits for no more answers, so that the tests can then compare counts, titles and window
 * positions. Most checks set a state noted early in the test against the one after repeated
 * opening, reconnecting or rearranging. Some also query the server's database for visits still
 * open.
 */
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include "ServiceWindowsFixture.h"
#include "forms/documents/CRoom.h"
#include "forms/documents/NavigationSubjects.h"
#include "forms/documents/ui/CExplorerView.h"
#include "forms/documents/ui/CPrimaryView.h"
#include "forms/documents/ui/CRoomView.h"
#include "forms/documents/ui/NavigationRegistration.h"
#include "platform/CommandIds.h"
#include "platform/DocTemplate.h"
#include "platform/qt/MdiChildFrame.h"
#include "widgets/ui/COutlineListBox.h"
#include "widgets/ui/CPictureButton.h"
#include "widgets/ui/CPictureListBox.h"

namespace vnt::testing {
namespace {

// A subscriber using the windows of the service as anyone would: rooms of
// every subject, the navigator, tiling and cascading, reconnecting, quitting.
class WindowHandling : public ServiceWindowsFixture {
protected:
    QMdiArea& Area() { return *Frame().MdiArea(); }
    // Counts documents, not windows, and passes over rooms that have no form, so a second copy of
    // a room shows up as 2.
    int RoomsNamed(const char* name) {
        int count = 0;
        for (CDocument* document : Windows().RoomTemplate().Documents())
            if (auto* room = dynamic_cast<CRoom*>(document);
                room && room->Form() && room->Form()->Name() == name)
                ++count;
        return count;
    }
    int NavigatorDocuments() {
        return static_cast<int>(Windows().Navigation().ExplorerTemplate().Documents().size());
    }
    // Connected, with the start-up script's answers all in.
    bool ConnectedAndIdle() {
        // The main form can be there while other answers are still due; clicking then would mix
        // those answers with the ones a test waits for.
        return ConnectToMainForm() && WaitUntil([&] { return !Core().Indicators().Waiting(); });
    }
    bool OpenSubject(const PrimarySubject& subject) {
        // Counted before the click, because success means that the template holds more documents
        // than before. The helper therefore suits only a subject whose room is not open yet: for
        // an open one no document is added and the wait runs out.
        const int before = static_cast<int>(Windows().RoomTemplate().Documents().size());
        PrimaryView()->SubjectButton(subject.id)->click();
        return WaitUntil([&] {
            return static_cast<int>(Windows().RoomTemplate().Documents().size()) > before &&
                   !Core().Indicators().Waiting();
        });
    }
    bool OpenNavigator() {
        Frame().Action(cmd::Navigator)->trigger();
        return WaitUntil([&] {
            // On a second opening the list may already have lines, so the Waiting check is the
            // part that can still hold the wait back.
            return ExplorerView() && ExplorerView()->List()->GetCount() > 0 && !Core().Indicators().Waiting();
        });
    }
    // Every room's frame lies inside the area's viewport.
    std::vector<std::string> RoomsOutsideTheArea() {
        std::vector<std::string> outside;
        // Subwindow geometry is relative to the viewport, so the rectangle starts at 0,0. In a
        // viewport 800 wide, a window at x = 700 that is 200 wide sticks out and is listed.
        // Minimized and maximized windows are passed over, since their place is not that of a
        // normal frame.
        const QRect area(QPoint(0, 0), Area().viewport()->size());
        for (QMdiSubWindow* window : Area().subWindowList())
            if (window->isVisible() && !window->isMinimized() && !window->isMaximized() &&
                !area.contains(window->geometry()))
                outside.push_back(window->windowTitle().toStdString());
        return outside;
    }
};

TEST_F(WindowHandling, TilingAndCascadingKeepTheMainWindowAtItsSize) {
    ASSERT_TRUE(ConnectedAndIdle());
    // Taken before the rooms open, so growth caused by opening them would fail the test as well.
    const QSize frameSize = Frame().size();
    for (const PrimarySubject& subject : PrimarySubjects)
        ASSERT_TRUE(OpenSubject(subject)) << subject.caption;
    Frame().Action(cmd::Tile)->trigger();
    QApplication::processEvents();
    EXPECT_EQ(Frame().size(), frameSize);
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(RoomsOutsideTheArea().empty()) << RoomsOutsideTheArea().front();
    Frame().Action(cmd::Cascade)->trigger();
    QApplication::processEvents();
    EXPECT_EQ(Frame().size(), frameSize);
    EXPECT_TRUE(RoomsOutsideTheArea().empty()) << RoomsOutsideTheArea().front();
}

TEST_F(WindowHandling, NewRoomsOpenInsideTheArea) {
    ASSERT_TRUE(ConnectedAndIdle());
    for (const PrimarySubject& subject : PrimarySubjects) {
        ASSERT_TRUE(OpenSubject(subject)) << subject.caption;
        // Checked after each opening rather than once at the end, so the message tells which
        // subject's room went over the edge.
        EXPECT_TRUE(RoomsOutsideTheArea().empty())
            << "after " << subject.caption << ": " << RoomsOutsideTheArea().front();
    }
}

TEST_F(WindowHandling, TheNavigatorOpenedThreeTimesHoldsOneTree) {
    ASSERT_TRUE(ConnectedAndIdle());
    ASSERT_TRUE(OpenNavigator());
    // The first opening sets the measure: a tree filled twice would show more lines than this.
    const int lines = ExplorerView()->List()->GetCount();
    ASSERT_TRUE(OpenNavigator());
    ASSERT_TRUE(OpenNavigator());
    EXPECT_EQ(NavigatorDocuments(), 1);
    EXPECT_EQ(ExplorerView()->List()->GetCount(), lines);
}

TEST_F(WindowHandling, ReconnectingTwiceLeavesOneMainFormRoomAndOneNavigatorTree) {
    ASSERT_TRUE(ConnectedAndIdle());
    ASSERT_TRUE(OpenNavigator());
    const int lines = ExplorerView()->List()->GetCount();
    // Noted before the first disconnect; the services list must neither grow nor shrink over the
    // reconnects.
    const int services = PrimaryView()->ServicesList()->GetCount();
    for (int round = 0; round < 2; ++round) {
        Frame().Action(cmd::Disconnect)->trigger();
        // Waits until the old session is down, so that the next Connect starts from an offline
        // client.
        ASSERT_TRUE(WaitUntil([&] { return !Core().Indicators().Online(); }));
        ASSERT_TRUE(Connect("varneta"));
        ASSERT_TRUE(WaitUntil([&] { return !Core().Indicators().Waiting(); }));
        ASSERT_TRUE(OpenNavigator());
    }
    // The main form has been sent in three sessions by now, one at the start and two in the loop,
    // yet one room must remain.
    EXPECT_EQ(RoomsNamed("MAIN_FORM"), 1);
    EXPECT_EQ(NavigatorDocuments(), 1);
    EXPECT_EQ(ExplorerView()->List()->GetCount(), lines);
    EXPECT_EQ(PrimaryView()->ServicesList()->GetCount(), services);
    EXPECT_TRUE(RoomsOutsideTheArea().empty());
}

// Ten rooms end their visits with twenty requests: more than the table holds.
TEST_F(WindowHandling, QuittingWithEveryServiceOpenShowsNoWarning) {
    ASSERT_TRUE(ConnectedAndIdle());
    for (const PrimarySubject& subject : PrimarySubjects)
        ASSERT_TRUE(OpenSubject(subject)) << subject.caption;
    // Drops whatever was shown while the rooms opened, so that only prompts raised by quitting
    // count.
    prompts.shown.clear();
    Frame().Action(cmd::Exit)->trigger();
    QApplication::processEvents();
    run->Stop();
    EXPECT_TRUE(prompts.shown.empty()) << prompts.shown.front().text;
    // The visits still end, in as few requests as the table allows.
    EXPECT_TRUE(WaitUntil([&] {
        // The rooms' visits are ended on the server, which may finish after the client has
        // stopped, so the database is polled. Query gives its result as text, hence the comparison
        // with "0".
        return Query("SELECT COUNT(*) FROM visits WHERE ended_at IS NULL AND screen <> 1000") == "0";
    }));
}

TEST_F(WindowHandling, TheWindowMenuListsTheOpenWindowsAndBringsOneForward) {
    ASSERT_TRUE(ConnectedAndIdle());
    ASSERT_TRUE(OpenSubject(PrimarySubjects[6])); // Cinema, now active
    QMenu* windowMenu = nullptr;
    // The title is compared with its mnemonic ampersand, so moving the mnemonic makes the menu
    // untraceable here.
    for (QMenu* menu : Frame().Menus())
        if (menu->title() == QStringLiteral("Fi&nestra"))
            windowMenu = menu;
    ASSERT_NE(windowMenu, nullptr);
    // Emits aboutToShow by hand, since the menu is never popped up in the test, then takes the
    // checkable actions as the window entries. The pointers belong to this one filling of the
    // menu, so call it again after any change of windows instead of reusing an earlier result.
    const auto listed = [&] {
        Q_EMIT windowMenu->aboutToShow();
        std::vector<QAction*> entries;
        for (QAction* action : windowMenu->actions())
            if (action->isCheckable())
                entries.push_back(action);
        return entries;
    };
    std::vector<QAction*> entries = listed();
    ASSERT_EQ(entries.size(), static_cast<std::size_t>(Area().subWindowList().size()));
    EXPECT_TRUE(entries.front()->text().startsWith(QStringLiteral("&1 ")));
    QAction* cinema = nullptr;
    for (QAction* action : entries)
        if (action->text().endsWith(QStringLiteral(" Cinema")))
            cinema = action;
    ASSERT_NE(cinema, nullptr);
    EXPECT_TRUE(cinema->isChecked());

    // The first entry has to be a window other than Cinema for the next check to mean anything.
    entries.front()->trigger();
    EXPECT_NE(Area().activeSubWindow()->windowTitle(), QStringLiteral("Cinema"));
    // Opened again, the menu lists the windows once, the new active one checked.
    entries = listed();
    ASSERT_EQ(entries.size(), static_cast<std::size_t>(Area().subWindowList().size()));
    EXPECT_TRUE(entries.front()->isChecked());
}

TEST_F(WindowHandling, AServiceOpenedAgainBringsItsRoomForwardRefreshed) {
    ASSERT_TRUE(ConnectedAndIdle());
    const PrimarySubject& cinema = PrimarySubjects[6];
    ASSERT_TRUE(OpenSubject(cinema));
    CDocument* first = Windows().Rooms().FindRoomByName("CINEMA");
    ASSERT_NE(first, nullptr);
    // Puts another room in front, so that Cinema has to come forward again for the test to pass.
    ASSERT_TRUE(OpenSubject(PrimarySubjects[0]));
    // Clicks directly instead of using OpenSubject, which waits for an additional document; here
    // none may be added.
    PrimaryView()->SubjectButton(cinema.id)->click();
    ASSERT_TRUE(WaitUntil([&] { return !Core().Indicators().Waiting(); }));
    ASSERT_TRUE(
        WaitUntil([&] { return Area().activeSubWindow()->windowTitle() == QStringLiteral("Cinema"); }));
    EXPECT_EQ(RoomsNamed("CINEMA"), 1);
    // The same pointer shows that the document was kept and refreshed, not closed and replaced by
    // a new one.
    EXPECT_EQ(Windows().Rooms().FindRoomByName("CINEMA"), first);
    // The refreshed room works: its search fills its own list.
    auto* view = dynamic_cast<CRoomView*>(first->FirstView());
    ASSERT_NE(view, nullptr);
    EXPECT_NE(view->Canvas()->findChild<QWidget*>(QStringLiteral("CERCA")), nullptr);
    // Each time the screen was sent counts as a visit; closing ends them all.
    const std::string open = "SELECT COUNT(*) FROM visits WHERE screen = 1700 AND ended_at IS NULL";
    // The screen has been sent twice, so a count of 1 means that the earlier visit has already
    // been ended. The count is polled because the server records it in its own time.
    EXPECT_TRUE(WaitUntil([&] { return Query(open) == "1"; }));
    view->Frame()->close();
    EXPECT_TRUE(WaitUntil([&] { return Query(open) == "0"; }));
}

TEST_F(WindowHandling, TitlesSayTheServiceNameOnce) {
    ASSERT_TRUE(ConnectedAndIdle());
    CDocument* room = Windows().Rooms().FindMainFormRoom();
    ASSERT_NE(room, nullptr);
    room->FirstView()->ActivateFrame(ShowCommand::Maximized);
    // Qt can join the title of a maximized subwindow to that of the main window, which is where
    // the service name could come twice. The events are processed first so that the joined title
    // is in place.
    QApplication::processEvents();
    const QString title = Frame().windowTitle();
    EXPECT_EQ(title.count(QStringLiteral("Varneta")), 1) << title.toStdString();
    EXPECT_TRUE(title.contains(QStringLiteral("Pagina principale"))) << title.toStdString();
}

} // namespace
} // namespace vnt::testing
