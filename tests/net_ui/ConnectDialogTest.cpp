/*
 * Drives the connection dialog through its own widgets while the fixture's fake sockets play the
 * servers. A test finds controls by number, clicks them, then alternates socket notifications with
 * Pump(), so that the channel advances and the dialog's texts and result follow. A complete
 * sign-in goes through port 778, port 789 and DataPort in that order, and each answer is needed
 * before the next socket can be looked up. Dialog, channel, settings and prompts belong to one
 * fixture, so a click can be checked in the stored password or the countdown as well as on screen.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include "net/ChannelFixture.h"
#include "net/ui/CConnectDialog.h"
#include "platform_qt/TestApplication.h"

namespace vnt::test {
namespace {

QApplication& App() {
    return EnsureApplication();
}

// The dialog over the fake-socket channel: the phases drive its texts.
class ConnectDialogTest : public ChannelFixture {
protected:
    // The comma expression runs App() before the dialog is built, because Qt allows no widget
    // without an application object. The dialog is shown at once since isVisible() is false for
    // the children of a hidden window.
    ConnectDialogTest() : dialog((App(), *channel), context) { dialog.show(); }

    template <typename Widget> Widget* Control(int id) {
        // Id 1034 looks for an object named "control1034". findChild gives null when name or
        // widget type does not match, and the callers dereference the result directly, so both
        // must be right.
        return dialog.findChild<Widget*>(QStringLiteral("control%1").arg(id));
    }
    QString Status() { return Control<QLabel>(1034)->text(); }

    CConnectDialog dialog;
};

TEST_F(ConnectDialogTest, StartsAskingForTheCredentials) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Connessione a Varneta"));
    EXPECT_EQ(Status(), QStringLiteral("Specifica il tuo nome d'utente e la tua password"));
    EXPECT_EQ(Control<QLineEdit>(1012)->text(), QStringLiteral("mario"));
    EXPECT_EQ(Control<QLineEdit>(1012)->maxLength(), 20);
    EXPECT_EQ(Control<QLineEdit>(1000)->maxLength(), 15);
    EXPECT_EQ(Control<QLineEdit>(1000)->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(Control<QPushButton>(3)->isVisible());
    EXPECT_TRUE(Control<QPushButton>(3)->isDefault());
    EXPECT_FALSE(Control<QPushButton>(2)->isVisible());
    // Nothing beyond the dialog's own controls: keeping the password is the preferences' choice.
    EXPECT_EQ(dialog.findChildren<QAbstractButton*>().size(), 2);
    EXPECT_EQ(dialog.findChildren<QLineEdit*>().size(), 2);
    // The banner is there from the first page, not only while connecting.
    EXPECT_FALSE(Control<QLabel>(1035)->pixmap().isNull());
}

TEST_F(ConnectDialogTest, FieldsAreNamedByTheirLabelsWhoseMnemonicsDoNotCollide) {
    EXPECT_EQ(Control<QLabel>(1077)->buddy(), Control<QLineEdit>(1012));
    EXPECT_EQ(Control<QLabel>(1078)->buddy(), Control<QLineEdit>(1000));
    EXPECT_EQ(Control<QLineEdit>(1012)->accessibleName(), QStringLiteral("Username"));
    EXPECT_EQ(Control<QLineEdit>(1000)->accessibleName(), QStringLiteral("Password"));

    QSet<QChar> letters;
    for (QWidget* widget : dialog.findChildren<QWidget*>()) {
        QString text;
        if (auto* label = qobject_cast<QLabel*>(widget))
            text = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            text = button->text();
        const qsizetype mark = text.indexOf(QLatin1Char('&'));
        if (mark < 0 || mark + 1 >= text.size())
            continue;
        // In a text such as "&Password" the mark is at 0 and the letter is "p". Lower case is used
        // because shortcuts ignore case, so "&P" and "&p" would collide.
        const QChar letter = text.at(mark + 1).toLower();
        EXPECT_FALSE(letters.contains(letter)) << text.toStdString();
        letters.insert(letter);
    }
    // Without this count the loop would also pass if no control had a mnemonic, since nothing
    // could then collide.
    EXPECT_EQ(letters.size(), 4) << "both labels and both buttons";

    // Alt+P reaches the password field.
    dialog.activateWindow();
    // Shortcuts and keyboard focus work only in the active window, so the key press has to wait
    // for activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClick(&dialog, Qt::Key_P, Qt::AltModifier);
    EXPECT_TRUE(Control<QLineEdit>(1000)->hasFocus());
}

TEST_F(ConnectDialogTest, PasswordKeptByThePreferencesSurvivesEveryConnection) {
    peer.settings.SetSavePassword(true);
    peer.settings.Profile().WriteInt("User", "SavePassword", 1);
    peer.settings.SetPassword("segreto");
    ASSERT_TRUE(peer.settings.SaveUser());
    // Round 0 reads what SaveUser() stored; rounds 1 and 2 find the password only if the
    // connection before them left it in the profile.
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        peer.settings.Load(); // a new start of the client
        // A fresh dialog is needed in each round: the fixture's own was built before this test
        // stored the password.
        CConnectDialog next(*channel, context);
        EXPECT_EQ(next.findChild<QLineEdit*>(QStringLiteral("control1000"))->text(),
                  QStringLiteral("segreto"));
        QTest::mouseClick(next.findChild<QPushButton*>(QStringLiteral("control3")), Qt::LeftButton);
        // No socket is answered in this test, so the confirmation is called directly.
        context.memory.SignInConfirmed(); // what the channel does once certified
        EXPECT_TRUE(peer.settings.Profile().HasKey("User", "Password"));
        // Ends the attempt begun by the click, so that the next round does not start on a channel
        // still connecting.
        channel->Disconnect();
    }
}

TEST_F(ConnectDialogTest, ShowsEachPhaseAndAcceptsOnceCertified) {
    Control<QLineEdit>(1000)->setText(QStringLiteral("segreto"));
    QTest::mouseClick(Control<QPushButton>(3), Qt::LeftButton);
    EXPECT_EQ(Status(), QStringLiteral("Inizio connessione con Varneta"));
    EXPECT_FALSE(Control<QLineEdit>(1012)->isVisible());
    EXPECT_FALSE(Control<QLineEdit>(1000)->isVisible());
    EXPECT_FALSE(Control<QLabel>(1077)->isVisible());
    EXPECT_FALSE(Control<QPushButton>(3)->isVisible());
    EXPECT_TRUE(Control<QPushButton>(2)->isVisible());
    // The typed password is in the settings right after the click, before any server has answered.
    EXPECT_EQ(peer.settings.GetPassword(), "segreto");

    Pump();
    const int address = sockets.ByPort(778);
    sockets.Notify(address, msg::FD_CONNECT);
    Pump();
    EXPECT_EQ(Status(), QStringLiteral("Ricerca del server"));
    // The bytes go in before FD_READ is announced, so that the read it triggers finds them. This
    // reply carries the address for the next stage, the socket on port 789.
    sockets.Inject(address, "10.1.2.3");
    sockets.Notify(address, msg::FD_READ);
    Pump();
    const int certification = sockets.ByPort(789);
    sockets.Notify(certification, msg::FD_CONNECT);
    Pump();
    EXPECT_EQ(Status(), QStringLiteral("Certificazione del chiamante"));
    sockets.Inject(certification, Bytes(Certified()));
    sockets.Notify(certification, msg::FD_READ);
    Pump();
    // The socket on DataPort exists only after the certification answer has been handled. Its
    // connection is the last event before the dialog is expected to be accepted.
    sockets.Notify(sockets.ByPort(DataPort), msg::FD_CONNECT);
    Pump();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(channel->IsConnected());
}

TEST_F(ConnectDialogTest, CancelRejectsAndStopsTheCountdown) {
    QTest::mouseClick(Control<QPushButton>(3), Qt::LeftButton);
    Pump();
    QTest::mouseClick(Control<QPushButton>(2), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // A dialog that has not finished also reports Rejected, so the countdown and the attempt's
    // outcome are what show that the cancel took effect.
    EXPECT_FALSE(channel->CountdownArmed());
    EXPECT_EQ(dialog.Attempt().GetOutcome(), ConnectAttempt::Outcome::Cancelled);
}

TEST_F(ConnectDialogTest, RefusalRejectsAfterTheServersMessage) {
    QTest::mouseClick(Control<QPushButton>(3), Qt::LeftButton);
    Pump();
    const int address = sockets.ByPort(778);
    sockets.Notify(address, msg::FD_CONNECT);
    // No phase text is checked on this path, so connection and reply are announced together before
    // a single Pump().
    sockets.Inject(address, "10.1.2.3");
    sockets.Notify(address, msg::FD_READ);
    Pump();
    const int certification = sockets.ByPort(789);
    sockets.Notify(certification, msg::FD_CONNECT);
    CertificationAnswer refusal;
    refusal.verdict = 1;
    refusal.message = "Abbonamento scaduto";
    sockets.Inject(certification, Bytes(refusal));
    sockets.Notify(certification, msg::FD_READ);
    Pump();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // This is an ASSERT because the next lines index both messages. The server's own text comes
    // first, the general one after it.
    ASSERT_EQ(Prompts().Messages().size(), 2u);
    EXPECT_EQ(Prompts().Messages()[0].text, "Abbonamento scaduto");
    EXPECT_EQ(Prompts().Messages()[1].text, LoadString(ids::CannotOpenChannel));
}

} // namespace
} // namespace vnt::test
