/*
 * Runs the dialling dialog against an emulated modem whose queue and clock the test controls. The
 * fixture shows the dialog and turns the Qt event loop once, which starts the call; the tests then
 * advance the queue to walk the attempt through its states, or break it off. Breaking off by
 * button or by closing the window must fail the attempt and leave no connection open.
 */
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "dialup/DialUpFixture.h"
#include "dialup/ui/CDialDialog.h"
#include "platform_qt/TestApplication.h"

namespace vnt::test {
namespace {

// The dialog over the emulated modem on the test's own queue: its first
// event-loop turn starts the call, and the queue's clock walks the states.
class DialDialogTest : public DialUpFixture {
protected:
    // The comma expression creates the application before Services() is called, and, as attempt is
    // declared before dialog, also before the dialog's widgets exist.
    DialDialogTest() : attempt((EnsureApplication(), Services())), dialog(attempt) {
        dialog.show();
        QCoreApplication::processEvents(); // the dialog's first turn starts the call
    }
    QString Status() { return dialog.findChild<QLabel*>(QStringLiteral("control1087"))->text(); }
    QPushButton* Cancel() { return dialog.findChild<QPushButton*>(QStringLiteral("control2")); }

    DialAttempt attempt;
    CDialDialog dialog;
};

TEST_F(DialDialogTest, ShowsTheStatesAndClosesAcceptedOnceTheLineIsUp) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Chiamata"));
    EXPECT_EQ(Cancel()->text(), QStringLiteral("Annulla"));
    queue.PumpAll();
    EXPECT_EQ(Status(), QStringLiteral("Apertura della porta"));
    // Stopping in mid-call shows that the dialog stays open until the attempt has finished.
    RunUntil([&] { return Status() == QStringLiteral("Chiamata in corso"); });
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_TRUE(RunUntil([&] { return attempt.Finished(); }));
    EXPECT_EQ(Status(), QStringLiteral("Connesso"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(DialDialogTest, AnnullaHangsUpAndRejects) {
    // Leaves the call under way with one open connection, so the hang-up has something to close.
    queue.AdvanceTime(400);
    ASSERT_EQ(Access().OpenConnections(), 1u);
    QTest::mouseClick(Cancel(), Qt::LeftButton);
    EXPECT_EQ(attempt.GetOutcome(), DialAttempt::Outcome::Failed);
    EXPECT_EQ(Access().OpenConnections(), 0u);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(DialDialogTest, ClosingTheWindowCancelsTheCall) {
    queue.AdvanceTime(400);
    dialog.close();
    EXPECT_EQ(attempt.GetOutcome(), DialAttempt::Outcome::Failed);
    EXPECT_EQ(Access().OpenConnections(), 0u);
}

} // namespace
} // namespace vnt::test
