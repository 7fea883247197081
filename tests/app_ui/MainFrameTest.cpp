#include <gtest/gtest.h>

#include <QAction>
#include <QHelpEvent>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <fstream>

#include "app/CClientApp.h"
#include "app/MenuLayout.h"
#include "app/ShellFakes.h"
#include "app/ui/CAboutDialog.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/StatusPane.h"
#include "platform/CommandIds.h"
#include "platform/CommandState.h"
#include "platform/CommandTarget.h"
#include "platform/Directories.h"
#include "platform/PolledMessageQueue.h"
#include "platform/Resources.h"
#include "platform/WindowMessages.h"
#include "platform/qt/QtText.h"
#include "platform_qt/TestApplication.h"
#include "settings/OSettings.h"

namespace vnt::testing {
namespace {

class MainFrameTest : public ::testing::Test {
protected:
    // The initialisers lean on the order of the members: folder must exist before directories,
    // directories before settings, and all the services before app, which is built from them.
    MainFrameTest()
        : directories(folder.Path() / "windows", folder.Path() / "client", "vnt"),
          settings(ProfileFile(directories.SettingsFile()), nullptr),
          app(ClientAppServices{directories, settings, prompts, queue, interpreter}) {
        // Both directories are made before InitInstance runs, inside the temporary folder, so that
        // the tests work on their own files.
        std::filesystem::create_directories(directories.WindowsDirectory());
        std::filesystem::create_directories(directories.ClientDirectory());
        StartupHooks hooks;
        hooks.createChannel = [this]() -> std::unique_ptr<AppChannel> {
            auto made = std::make_unique<FakeChannel>();
            channel = made.get();
            return made;
        };
        hooks.createMainFrame = [this] {
            // The function passed in returns the same number at each call, so nothing the frame
            // derives from it can move during a test.
            frame = std::make_unique<CMainFrame>(app, [] { return std::int64_t{1000}; });
            // The application gets a pointer to the core inside the frame, while the fixture keeps
            // the frame itself. The pointer is therefore good only until frame is reset.
            return &frame->Core();
        };
        started = app.InitInstance(std::move(hooks));
    }

    // Reads the text as displayed. For a disabled pane this is empty even though PaneText still
    // holds the stored text.
    QString PaneShows(int pane) const { return frame->Pane(pane)->text(); }

    vnt::test::ApplicationUser application;
    TemporaryFolder folder;
    Directories directories;
    OSettings settings;
    RecordingPrompts prompts;
    PolledMessageQueue queue;
    HeldInterpreter interpreter;
    FakeChannel* channel = nullptr;
    CClientApp app;
    // Declared after app so that it is destroyed first: the frame is built on the application and
    // must not outlive it.
    std::unique_ptr<CMainFrame> frame;
    bool started = false;
};

TEST_F(MainFrameTest, MenuBarHasThePopupsAndItemsWithTheirIds) {
    ASSERT_TRUE(started);
    const QList<QAction*> tops = frame->menuBar()->actions();
    // The sizes are asserted before the loop, because the table's index is used on the list of
    // actions as well.
    ASSERT_EQ(tops.size(), static_cast<qsizetype>(MainMenu().size()));
    for (std::size_t i = 0; i < MainMenu().size(); ++i) {
        const MenuItem& popup = MainMenu()[i];
        QMenu* menu = tops[static_cast<qsizetype>(i)]->menu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->title(), ToQString(popup.text));
        const QList<QAction*> items = menu->actions();
        ASSERT_EQ(items.size(), static_cast<qsizetype>(popup.children.size())) << popup.text;
        for (std::size_t j = 0; j < popup.children.size(); ++j) {
            const MenuItem& expected = popup.children[j];
            QAction* item = items[static_cast<qsizetype>(j)];
            EXPECT_EQ(item->isSeparator(), expected.IsSeparator());
            if (expected.IsSeparator())
                continue;
            // The table keeps the label and the shortcut in one text, parted by a tab. Only the
            // part before the tab is expected in the action: for a text like "Co&nnetti\tCtrl+N"
            // that is "Co&nnetti".
            EXPECT_EQ(item->text(), ToQString(expected.text).section(QLatin1Char('\t'), 0, 0));
            // An item that opens a submenu is left out of the id comparison.
            if (!expected.IsPopup())
                EXPECT_EQ(item->data().toUInt(), expected.id);
        }
    }
    QAction* connect = frame->Action(cmd::Connect);
    ASSERT_NE(connect, nullptr);
    // The shortcut is the action's, shown in its own column: the text is read aloud.
    EXPECT_EQ(connect->text(), QStringLiteral("Co&nnetti"));
    EXPECT_EQ(connect->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
}

TEST_F(MainFrameTest, ItemsCarryTheirPromptAndHighlightShowsItInPaneZero) {
    ASSERT_TRUE(started);
    EXPECT_EQ(LoadString(cmd::Connect), "Si connette con il servizio Varneta");
    EXPECT_EQ(frame->Action(cmd::Connect)->statusTip(),
              QStringLiteral("Si connette con il servizio Varneta"));
    EXPECT_EQ(PaneShows(0), QString::fromLatin1(CMainFrame::IdleText));

    frame->show();
    QMenu* file = frame->menuBar()->actions().at(0)->menu();
    file->popup(frame->mapToGlobal(QPoint(0, 20)));
    // Making the action active stands in for moving the highlight onto it, which is what sends the
    // prompt to pane 0.
    file->setActiveAction(frame->Action(cmd::OpenFile));
    EXPECT_EQ(PaneShows(0), ToQString(LoadString(cmd::OpenFile)));
    EXPECT_FALSE(PaneShows(0).isEmpty());
    file->hide();
    EXPECT_EQ(PaneShows(0), QString::fromLatin1(CMainFrame::IdleText));

    // Toolbar buttons show the prompt on hover too, but never a tooltip.
    QWidget* button = frame->Toolbar()->widgetForAction(frame->Action(cmd::Connect));
    ASSERT_NE(button, nullptr);
    // The event is sent straight to the button, so the test does not depend on where the real
    // pointer is.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(button, &enter);
    EXPECT_EQ(PaneShows(0), QStringLiteral("Si connette con il servizio Varneta"));
    QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
    // A true result means that the tooltip event was consumed, so Qt does not go on to show a
    // tooltip.
    EXPECT_TRUE(QCoreApplication::sendEvent(button, &tip));
}

TEST_F(MainFrameTest, StatusPanesShowOnlyWhileEnabled) {
    ASSERT_TRUE(started);
    for (int pane = 1; pane < StatusBarView::PaneCount; ++pane)
        EXPECT_TRUE(PaneShows(pane).isEmpty()) << pane;

    MainFrameCore& core = frame->Core();
    core.SetOnlineIndicator(true);
    // The numbers come back in another order in pane 4: 3 messages, 12 days, and 90 split as 1 x
    // 60 + 30, giving 01:30.
    core.StartServiceCounters(12, 90, 3);
    core.SetWaitingIndicator(true);
    // The indicators are set first, then the idle update runs, and only after it are the panes and
    // actions read.
    core.UpdateIdle();
    EXPECT_EQ(PaneShows(1), QStringLiteral("ATTESA"));
    EXPECT_EQ(PaneShows(2), QStringLiteral("ONLINE"));
    EXPECT_TRUE(PaneShows(3).isEmpty());
    EXPECT_EQ(PaneShows(4), QStringLiteral("3msg 12gg 01:30"));
    EXPECT_FALSE(frame->Action(cmd::Connect)->isEnabled());
    EXPECT_TRUE(frame->Action(cmd::Disconnect)->isEnabled());
    EXPECT_FALSE(frame->Action(cmd::ReadDownloadedMessages)->isEnabled());

    core.SetWaitingIndicator(false);
    core.SetOnlineIndicator(false);
    core.UpdateIdle();
    EXPECT_TRUE(PaneShows(1).isEmpty());
    EXPECT_TRUE(PaneShows(2).isEmpty());
    // The counters keep their text but are drawn empty while disabled.
    EXPECT_EQ(frame->Pane(4)->PaneText(), QStringLiteral("3msg 12gg 01:30"));
    EXPECT_TRUE(PaneShows(4).isEmpty());
    EXPECT_TRUE(frame->Action(cmd::Connect)->isEnabled());
    EXPECT_FALSE(frame->Action(cmd::Disconnect)->isEnabled());
}

TEST_F(MainFrameTest, ProgressNotificationsReachPaneZeroThroughTheQueue) {
    ASSERT_TRUE(started);
    // The value 100 goes in the first parameter and 1 in the second. With both at zero, as posted
    // further down, the pane is emptied and does not return to the idle text.
    queue.Post(frame->Core().Handle(), msg::RequestNotify, 100, 1);
    queue.PumpAll();
    EXPECT_EQ(PaneShows(0), QStringLiteral("100% completato"));
    queue.Post(frame->Core().Handle(), msg::RequestNotify, 0, 0);
    queue.PumpAll();
    EXPECT_TRUE(PaneShows(0).isEmpty());
}

TEST_F(MainFrameTest, ToolbarIsStandardInSlotOrder) {
    ASSERT_TRUE(started);
    QToolBar* toolbar = frame->Toolbar();
    EXPECT_EQ(toolbar->windowTitle(), QStringLiteral("Standard"));
    const QList<QAction*> actions = toolbar->actions();
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(ToolbarSlots().size()));
    for (std::size_t i = 0; i < ToolbarSlots().size(); ++i) {
        QAction* action = actions[static_cast<qsizetype>(i)];
        // A zero in the slot table stands for a separator; any other value is the command id that
        // the action carries as its data.
        if (ToolbarSlots()[i] == 0) {
            EXPECT_TRUE(action->isSeparator()) << i;
        } else {
            EXPECT_EQ(action->data().toUInt(), ToolbarSlots()[i]);
            EXPECT_FALSE(action->icon().isNull()) << i;
        }
    }
}

TEST_F(MainFrameTest, MenuItemRunsOnTheWindowThatClaimsItAndFollowsItsEnabling) {
    ASSERT_TRUE(started);
    struct Compose final : CommandTarget {
        bool OnUpdateCommand(CommandState& state) override {
            if (state.Id() != cmd::ComposeMail)
                return false;
            state.Enable(enabled);
            return true;
        }
        bool OnCommand(std::uint32_t id) override { return runs += id == cmd::ComposeMail; }
        bool enabled = true;
        int runs = 0;
    } compose;
    frame->Action(cmd::ComposeMail)->trigger();
    EXPECT_TRUE(prompts.shown.empty()) << "unclaimed: nothing happens";
    frame->Core().AddCommandTarget(compose);
    frame->Action(cmd::ComposeMail)->trigger();
    EXPECT_EQ(compose.runs, 1);
    compose.enabled = false;
    frame->Core().UpdateIdle();
    EXPECT_FALSE(frame->Action(cmd::ComposeMail)->isEnabled());
    frame->Core().RemoveCommandTarget(compose);
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(MainFrameTest, ConnectFromTheMenuGoesOnline) {
    ASSERT_TRUE(started);
    // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
    // before Load reads it. Settings were built before this file was written, hence the explicit
    // Load.
    std::ofstream(directories.SettingsFile()) << "[User]\nUsername=demo\n";
    settings.Load();
    frame->Action(cmd::Connect)->trigger();
    EXPECT_EQ(channel->connectCalls, 1);
    // No UpdateIdle call is needed here: triggering the action leaves the pane and the Disconnect
    // action up to date.
    EXPECT_EQ(PaneShows(2), QStringLiteral("ONLINE"));
    EXPECT_TRUE(frame->Action(cmd::Disconnect)->isEnabled());
    frame->Action(cmd::Disconnect)->trigger();
    EXPECT_EQ(channel->closeCalls, 1);
    EXPECT_TRUE(PaneShows(2).isEmpty());
}

TEST_F(MainFrameTest, DestroyingTheFrameGivesUpTheChannel) {
    ASSERT_TRUE(started);
    ASSERT_NE(app.Channel(), nullptr);
    // From here on the channel pointer of the fixture must not be used, since the application has
    // let go of the channel.
    frame.reset();
    EXPECT_EQ(app.Channel(), nullptr);
    EXPECT_EQ(app.MainFrame(), nullptr);
}

TEST(AboutBox, ShowsClientVersion) {
    // There is no fixture to hold an application object, and a dialog cannot be built without one.
    vnt::test::EnsureApplication();
    CAboutDialog about;
    EXPECT_EQ(about.VersionText(), QStringLiteral("Client 32 Bit - V. 2.10a"));
}

} // namespace
} // namespace vnt::testing
