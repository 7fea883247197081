/*
 * Checks how menu and toolbar actions follow the state of their commands. The fixture gives
 * actions a command id and has the updater watch the menu bar and the toolbar; UpdateAll then asks
 * the route, which leads to FrameTarget, about the ids and applies the answers to the actions.
 * Triggering an enabled action sends its id along the same route to OnCommand.
 */
#include "platform/qt/IdleCommandUpdater.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "TestApplication.h"
#include "platform/CommandRouter.h"

namespace vnt {
namespace {

// The main frame of the test: "Connetti" only while offline, "Disconnetti"
// only while online, a check-marked toggle; anything else is unknown.
class FrameTarget final : public CommandTarget {
public:
    bool OnUpdateCommand(CommandState& state) override {
        switch (state.Id()) {
        case 32774:
            state.Enable(!online);
            return true;
        case 32806:
            state.Enable(online);
            return true;
        case 500:
            state.SetCheck(online ? 1 : 0);
            state.SetText(online ? "In linea" : "Fuori linea");
            return true;
        default:
            // Leaves the command unclaimed, for which the updater disables the action.
            return false;
        }
    }
    bool OnCommand(std::uint32_t id) override {
        // Any id is taken, so the command of a disabled action would show up here if it got
        // through.
        executed.push_back(id);
        return true;
    }
    bool online = false;
    std::vector<std::uint32_t> executed;
};

class IdleCommandUpdaterTest : public ::testing::Test {
protected:
    IdleCommandUpdaterTest() {
        QMenu* file = menuBar.addMenu(QStringLiteral("&File"));
        QMenu* sub = file->addMenu(QStringLiteral("Altro"));
        connectAction = AddAction(*file, 32774);
        disconnectAction = AddAction(*sub, 32806);
        toggleAction = AddAction(*file, 500);
        unknownAction = AddAction(*file, 57664);
        plainAction = file->addAction(QStringLiteral("senza comando"));
        toolBar.addAction(connectAction); // shared with the menu
        updater.Watch(menuBar);
        updater.Watch(toolBar);
    }
    static QAction* AddAction(QMenu& menu, std::uint32_t id) {
        QAction* action = menu.addAction(QString::number(id));
        IdleCommandUpdater::SetCommandId(*action, id);
        return action;
    }

    // Comes first because Qt widgets need an application object before they are built and until
    // they are gone.
    test::ApplicationUser application;
    FrameTarget frame;
    CommandRouter router{&frame, nullptr};
    IdleCommandUpdater updater{router};
    QMenuBar menuBar;
    QToolBar toolBar;
    QAction* connectAction;
    QAction* disconnectAction;
    QAction* toggleAction;
    QAction* unknownAction;
    QAction* plainAction;
};

TEST_F(IdleCommandUpdaterTest, EnablesEachActionAsTheRouteDecides) {
    updater.UpdateAll();
    EXPECT_TRUE(connectAction->isEnabled());
    EXPECT_FALSE(disconnectAction->isEnabled()) << "in a submenu";
    EXPECT_FALSE(unknownAction->isEnabled()) << "nobody claims it";
    EXPECT_TRUE(plainAction->isEnabled()) << "actions without an id are left alone";
    EXPECT_FALSE(toggleAction->isChecked());
    EXPECT_EQ(toggleAction->text(), QStringLiteral("Fuori linea"));

    frame.online = true;
    updater.UpdateAll();
    EXPECT_FALSE(connectAction->isEnabled());
    EXPECT_TRUE(disconnectAction->isEnabled());
    // The fixture does not make this action checkable, and Qt ignores a check on such an action,
    // so the updater has to make it checkable as well.
    EXPECT_TRUE(toggleAction->isChecked());
    EXPECT_EQ(toggleAction->text(), QStringLiteral("In linea"));
}

TEST_F(IdleCommandUpdaterTest, TriggeringRunsTheCommandOnceAndDisabledActionsDoNothing) {
    updater.UpdateAll();
    updater.UpdateAll(); // updating again must not connect twice
    connectAction->trigger();
    disconnectAction->trigger();
    // The frame is offline, so 32774 runs and 32806 is disabled; the single entry also shows that
    // an action shared by menu and toolbar runs once.
    EXPECT_EQ(frame.executed, (std::vector<std::uint32_t>{32774}));
}

TEST_F(IdleCommandUpdaterTest, ActionsAddedLaterAreFoundOnTheNextUpdate) {
    QMenu* window = menuBar.addMenu(QStringLiteral("&Finestra"));
    QAction* late = AddAction(*window, 32806);
    updater.UpdateAll();
    EXPECT_FALSE(late->isEnabled());
    delete window; // destroyed actions are forgotten
    // Passes by not touching the actions deleted along with their menu.
    updater.UpdateAll();
}

} // namespace
} // namespace vnt
