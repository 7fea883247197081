/*
 * Checks the activity window through its registration, against a queue kept in memory. Each test
 * fills the fake source's keys, opens the window by the menu action or by Open, then presses the
 * window's own buttons and reads the list cells. The source is handed over to the registration
 * while the fixture keeps a plain pointer to it, so a test can change the queue after the window
 * has read it. The fake sends no notice of such a change: the window learns of it by reading the
 * entries again.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <string>
#include <vector>

#include "app/ui/ActivityRegistration.h"
#include "app/ui/CActivityWindow.h"
#include "platform/qt/QtText.h"
#include "platform_qt/TestApplication.h"

namespace vnt::testing {
namespace {

// A queue held in memory: what its files would say, and the actions asked of it.
class FakeSource final : public ActivitySource {
public:
    std::string Name() const override { return "finta"; }
    // Builds the entries afresh from keys at each call, so an edit to keys or sending shows at the
    // next read. An entry is reported as Waiting or Sending and nothing else; a failed or sent
    // state in the list has to come from outside the source.
    std::vector<ActivityEntry> Entries() const override {
        std::vector<ActivityEntry> entries;
        for (const std::string& key : keys)
            entries.push_back({"finta", key, "Posta", "anna: " + key, ActivityState::Waiting, {}});
        // Only the first entry can be on its way, and an empty queue has no front to mark.
        if (!entries.empty() && sending)
            entries.front().state = ActivityState::Sending;
        return entries;
    }
    // Records the action before deciding its result. Remove drops the key and gives the default
    // outcome even when sendOutcome holds a failure; other actions return sendOutcome and leave
    // the keys alone.
    ActivityOutcome Act(const ActivityEntry& entry, ActivityAction action) override {
        actions.push_back(action);
        if (action == ActivityAction::Remove) {
            std::erase(keys, entry.key);
            return {};
        }
        return sendOutcome;
    }

    std::vector<std::string> keys;
    bool sending = false;
    ActivityOutcome sendOutcome;
    std::vector<ActivityAction> actions;
};

class ActivityWindowTest : public ::testing::Test {
protected:
    ActivityWindowTest() {
        auto owned = std::make_unique<FakeSource>();
        // Taken before the move, which leaves owned empty. The pointer is good only as long as the
        // registration keeps the source.
        source = owned.get();
        std::vector<std::unique_ptr<ActivitySource>> sources;
        sources.push_back(std::move(owned));
        registration = std::make_unique<ActivityRegistration>(menu, owner, std::move(sources));
    }

    CActivityWindow& Window() { return *registration->Window(); }
    QTreeWidget& List() { return *Window().List(); }
    QString Cell(int row, int column) { return List().topLevelItem(row)->text(column); }
    void Select(int row) { List().setCurrentItem(List().topLevelItem(row)); }

    // The order matters: Qt needs the application before the first widget, and the registration,
    // built on menu and owner, must be destroyed before them.
    vnt::test::ApplicationUser application;
    QWidget owner;
    QMenu menu;
    FakeSource* source = nullptr;
    std::unique_ptr<ActivityRegistration> registration;
};

TEST_F(ActivityWindowTest, OpensFromTheMenuAndFollowsTheQueueWhileShown) {
    EXPECT_EQ(registration->Action()->text(), ToQString("&Attivit\xE0"));
    EXPECT_EQ(registration->Window(), nullptr) << "nothing is read before the window is asked for";
    source->keys = {"uno"};
    registration->Action()->trigger();
    ASSERT_NE(registration->Window(), nullptr);
    EXPECT_TRUE(Window().isVisible());
    EXPECT_EQ(Window().windowTitle(), ToQString("Attivit\xE0"));
    ASSERT_EQ(List().topLevelItemCount(), 1);
    EXPECT_EQ(Cell(0, 0), QStringLiteral("Posta"));
    EXPECT_EQ(Cell(0, 1), QStringLiteral("anna: uno"));
    EXPECT_EQ(Cell(0, 2), QStringLiteral("In attesa"));

    // The chain sends it behind the window's back: it shows as sent by itself.
    source->keys.clear();
    // The key vanished without a Remove action, so its row stays and turns to sent. The wait
    // allows five refresh periods.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Cell(0, 2) == QStringLiteral("Inviato"); },
                                5 * CActivityWindow::RefreshMs));
    EXPECT_TRUE(Window().ClearSentButton()->isEnabled());
    Window().ClearSentButton()->click();
    EXPECT_EQ(List().topLevelItemCount(), 0);
}

TEST_F(ActivityWindowTest, ButtonsFollowTheSelectedState) {
    source->keys = {"uno", "due"};
    source->sending = true;
    registration->Open();
    EXPECT_FALSE(Window().SendButton()->isEnabled()) << "nothing selected";
    EXPECT_FALSE(Window().RemoveButton()->isEnabled());
    Select(0);
    EXPECT_EQ(Cell(0, 2), QStringLiteral("In invio"));
    EXPECT_FALSE(Window().SendButton()->isEnabled());
    EXPECT_FALSE(Window().RemoveButton()->isEnabled()) << "not while it is on its way";
    Select(1);
    EXPECT_TRUE(Window().SendButton()->isEnabled());
    EXPECT_FALSE(Window().RetryButton()->isEnabled());
    EXPECT_TRUE(Window().RemoveButton()->isEnabled());
}

TEST_F(ActivityWindowTest, AFailedSendShowsWhyAndCanBeRetriedOrRemoved) {
    source->keys = {"uno"};
    source->sendOutcome = {false, "Non sei collegato al servizio"};
    registration->Open();
    Select(0);
    Window().SendButton()->click();
    // The source still reports this key as Waiting, so the failure shown comes from the outcome
    // that Act returned.
    EXPECT_EQ(Cell(0, 2), QStringLiteral("Non riuscito"));
    EXPECT_EQ(Cell(0, 3), QStringLiteral("Non sei collegato al servizio"));
    EXPECT_EQ(Window().Outcome()->text(), QStringLiteral("Non sei collegato al servizio"));
    EXPECT_EQ(List().currentItem(), List().topLevelItem(0)) << "the selection survives the refresh";
    ASSERT_TRUE(Window().RetryButton()->isEnabled());

    // A default outcome counts as success: the retry clears the message and the entry waits again.
    source->sendOutcome = {};
    Window().RetryButton()->click();
    EXPECT_EQ(Cell(0, 2), QStringLiteral("In attesa"));
    EXPECT_TRUE(Window().Outcome()->text().isEmpty());

    Window().RemoveButton()->click();
    EXPECT_EQ(List().topLevelItemCount(), 0) << "removed, not listed as sent";
    EXPECT_EQ(source->actions, (std::vector<ActivityAction>{ActivityAction::SendNow, ActivityAction::Retry,
                                                            ActivityAction::Remove}));
}

} // namespace
} // namespace vnt::testing
