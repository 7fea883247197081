/*
 * Sends key events to the client's windows and checks which room opens, which line is current and
 * where the focus goes. Start connects and activates the main frame, since without an active
 * window there is no focus widget to type into. Lists are put on a known line first, then keys go
 * to whatever has the focus. Rooms open and lists fill some time after the key, so these results
 * are polled, while moves inside a list or between windows are mostly checked at once.
 */
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "ServiceWindowsFixture.h"
#include "forms/documents/CExplorerDoc.h"
#include "platform/CommandIds.h"
#include "platform/qt/MdiChildFrame.h"
#include "widgets/ui/COutlineListBox.h"

namespace vnt::testing {
namespace {

// The client driven by keys only, on the offscreen platform: lists open on
// Return, the outline opens with the arrows, rooms answer Return and the
// window keys of the main frame.
class KeyboardTest : public ServiceWindowsFixture {
protected:
    bool Start() {
        if (!ConnectToMainForm())
            return false;
        Frame().show();
        Frame().activateWindow();
        // Waits for real activation: QApplication::focusWidget() is null while no window of the
        // application is active, and Press would fail on that.
        return QTest::qWaitForWindowActive(&Frame());
    }
    // Keys go where the focus is, as the desktop sends them.
    static void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        // A fatal failure here returns from Press without sending the key; the calling test
        // carries on unless it checks for it.
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    }
    // Moves the current line of a list from the keyboard.
    static void GoToLine(QAbstractItemView& list, int line) {
        list.setFocus();
        QTest::keyClick(&list, Qt::Key_Home);
        for (int i = 0; i < line; ++i)
            QTest::keyClick(&list, Qt::Key_Down);
    }
    // Returns the first row with this label, or -1 when there is none.
    int LineOf(CPictureListBox& list, const char* label) {
        for (int i = 0; i < list.GetCount(); ++i)
            if (list.GetEntry(i)->label == label)
                return i;
        return -1;
    }
    QMdiSubWindow* Active() { return Frame().MdiArea()->activeSubWindow(); }
    // The one string serves both as the label in the services list and as the room's name, so it
    // suits only services where the two agree. Fails at once on a missing label and otherwise
    // waits for the room's view.
    bool OpenFromServices(const char* room) {
        CPictureListBox& services = *PrimaryView()->ServicesList();
        const int line = LineOf(services, room);
        if (line < 0)
            return false;
        GoToLine(services, line);
        QTest::keyClick(&services, Qt::Key_Return);
        return WaitUntil([&] { return RoomView(room) != nullptr; });
    }
};

TEST_F(KeyboardTest, ReturnOpensAServiceFromThePrimaryListAndAnArticleOfEdicola) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(OpenFromServices("EDICOLA"));

    auto* articles = Control<CPictureListBox>("EDICOLA", "ARTICOLI_LISTA");
    ASSERT_NE(articles, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return articles->GetCount() > 0; }));
    // Read before Return is pressed, since the room to expect is named after it: article 7 would
    // open DOCUMENTO_7.
    const std::uint32_t article = articles->GetEntry(0)->number;
    const std::string document = "DOCUMENTO_" + std::to_string(article);
    GoToLine(*articles, 0);
    Press(Qt::Key_Return);
    EXPECT_TRUE(WaitUntil([&] { return RoomView(document.c_str()) != nullptr; })) << document;
}

TEST_F(KeyboardTest, ArrowsOpenAFolderOfTheNavigatorAndReturnGoesToALeaf) {
    ASSERT_TRUE(Start());
    Frame().Action(cmd::Navigator)->trigger();
    ASSERT_TRUE(WaitUntil([&] { return ExplorerView() && ExplorerView()->List()->GetCount() > 0; }));
    COutlineListBox& list = *ExplorerView()->List();
    // The row count with the folder closed, compared again at the end to show that closing it
    // removes all the rows it added.
    const int top = list.GetCount();
    GoToLine(list, 0);
    // Right opens a folder only, so the first row has to be one for the rest of the test to mean
    // anything.
    ASSERT_TRUE(CExplorerDoc::IsFolderPicture(list.GetItem(0)->Picture()));
    Press(Qt::Key_Right);
    ASSERT_TRUE(WaitUntil([&] { return list.GetCount() > top; }));
    EXPECT_EQ(list.GetCurSel(), 0) << "the folder stays current while its children arrive";

    // Down to the first child that is a service, then Return goes there.
    int leaf = -1;
    // Starts below the folder itself and stops at the first match. Level 2 keeps to its direct
    // children, and the picture test skips those that are folders.
    for (int line = 1; line < list.GetCount() && leaf < 0; ++line)
        if (list.GetItem(line)->Level() == 2 && !CExplorerDoc::IsFolderPicture(list.GetItem(line)->Picture()))
            leaf = line;
    ASSERT_GT(leaf, 0);
    // Row 0 is still current, so pressing Down leaf times ends exactly on row leaf.
    for (int line = 0; line < leaf; ++line)
        Press(Qt::Key_Down);
    ASSERT_EQ(list.GetCurSel(), leaf);
    // Ties the test to the server's content: the first leaf must be Cinema, as the room awaited
    // next is CINEMA.
    ASSERT_EQ(list.GetItem(leaf)->Text(), "Cinema");
    Press(Qt::Key_Return);
    EXPECT_TRUE(WaitUntil([&] { return RoomView("CINEMA") != nullptr; }));

    // Left on the child goes back to its folder, Left again closes it.
    ExplorerView()->Frame()->ActivateFrame(ShowCommand::Normal);
    GoToLine(list, leaf);
    Press(Qt::Key_Left);
    EXPECT_EQ(list.GetCurSel(), 0);
    Press(Qt::Key_Left);
    EXPECT_EQ(list.GetCount(), top);
}

TEST_F(KeyboardTest, RoomTakesTheFocusOnItsFirstControlAndReturnPressesItsDefaultButton) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(OpenFromServices("CINEMA"));
    auto* city = Control<QLineEdit>("CINEMA", "CITTA");
    auto* programme = Control<QListWidget>("CINEMA", "PROGRAMMA");
    ASSERT_NE(city, nullptr);
    // The room sets its focus some time after it opens, and typing earlier would send the text
    // elsewhere.
    ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == city; }))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    QTest::keyClicks(city, QStringLiteral("Roma"));
    // Return goes to the city field, not to a button. Results in the list therefore show that the
    // default button's action ran.
    Press(Qt::Key_Return);
    ASSERT_TRUE(WaitUntil([&] { return programme->count() > 0; }));
}

TEST_F(KeyboardTest, WindowKeysMoveBetweenRoomsRestoreTheirFocusAndCloseThem) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(OpenFromServices("CINEMA"));
    // The room's view can exist before its frame is active, and a focus set too early could be
    // lost to the activation.
    ASSERT_TRUE(WaitUntil([&] { return Active() == RoomView("CINEMA")->Frame(); }));
    auto* search = Control<QPushButton>("CINEMA", "CERCA");
    search->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), search);

    // Ctrl+F6 moves to another room; coming back finds the button focused again.
    Press(Qt::Key_F6, Qt::ControlModifier);
    ASSERT_NE(Active(), RoomView("CINEMA")->Frame());
    EXPECT_FALSE(search->hasFocus());
    const int windows = static_cast<int>(Frame().MdiArea()->subWindowList().size());
    // With the press already made, at most windows - 1 more complete a full round: with 4 windows,
    // 1 + 3 presses. The bound keeps the loop from running on if the room never comes up.
    for (int i = 1; i < windows && Active() != RoomView("CINEMA")->Frame(); ++i)
        Press(Qt::Key_F6, Qt::ControlModifier);
    ASSERT_EQ(Active(), RoomView("CINEMA")->Frame());
    EXPECT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == search; }))
        << QApplication::focusWidget()->objectName().toStdString();

    // Ctrl+Tab goes round the same way.
    Press(Qt::Key_Tab, Qt::ControlModifier);
    // QMdiArea completes a Ctrl+Tab switch when Control is released, so the release is sent before
    // the active window is checked.
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Control);
    ASSERT_NE(Active(), RoomView("CINEMA")->Frame());
    for (int i = 1; i < windows && Active() != RoomView("CINEMA")->Frame(); ++i) {
        Press(Qt::Key_Tab, Qt::ControlModifier);
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Control);
    }
    ASSERT_EQ(Active(), RoomView("CINEMA")->Frame());
    EXPECT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == search; }));

    // Ctrl+W and Ctrl+F4 close the active room.
    Press(Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(WaitUntil([&] { return RoomView("CINEMA") == nullptr; }));
    // Ctrl+W has closed the room, so it is opened anew for the second shortcut. Ctrl+F4 acts on
    // the active window, hence the wait for the room's frame to be that one.
    ASSERT_TRUE(OpenFromServices("CINEMA"));
    ASSERT_TRUE(WaitUntil([&] { return Active() == RoomView("CINEMA")->Frame(); }));
    Press(Qt::Key_F4, Qt::ControlModifier);
    EXPECT_TRUE(WaitUntil([&] { return RoomView("CINEMA") == nullptr; }));

    // F10 opens the menu bar on its first popup.
    Press(Qt::Key_F10);
    EXPECT_EQ(Frame().menuBar()->activeAction(), Frame().menuBar()->actions().front());
}

} // namespace
} // namespace vnt::testing
