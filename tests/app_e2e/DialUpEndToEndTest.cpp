/*
 * Connects through the emulated modem and checks that a call is placed, shown to the user and hung
 * up again. The fixture's own run is replaced by one that uses DialUpClient's connection. While
 * the connect command blocks in a modal dialog, a 5 ms timer samples the dialog's text into
 * states. The second test opens the connection preferences from the menu and closes them through a
 * timer of its own.
 */
#include "AppLoopbackFixture.h"

#include <QLabel>

#include "client/DialUpClient.h"
#include "platform/CommandIds.h"

namespace vnt::testing {
namespace {

// The client as main builds it with the default UseRAS: every connection
// dials the emulated modem first, through the dial dialog, whose state
// texts are recorded as they show.
class DialUpEndToEnd : public AppLoopbackFixture {
protected:
    // The base constructor has already started a run with immediate dial-up and UseRAS off. That
    // run must go before the setting changes, the dial-up client must exist before the new run
    // takes its connection, and Attach needs the finished run.
    DialUpEndToEnd() {
        run.reset();
        settings.Profile().WriteInt("System", "UseRAS", 1);
        dialling = std::make_unique<DialUpClient>(directories, settings, prompts, queue);
        run = std::make_unique<ClientRun>(
            ClientRunServices{directories, settings, prompts, queue, interpreter, dialling->Connection()},
            [this] { return now; });
        frameStarted = run->Start(true);
        dialling->Attach(*run);
        watcher.setInterval(5);
        QObject::connect(&watcher, &QTimer::timeout, [this] { Watch(); });
        watcher.start();
    }
    // Members of this class are destroyed before the base destructor resets the run, so without
    // the reset here the run would outlive dialling.
    ~DialUpEndToEnd() override {
        // The run's socket binding hangs up through the dial-up client.
        run.reset();
    }

    // Polled every 5 ms, also when no dialog or another one is up; those turns are ignored.
    void Watch() {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || dialog->objectName() != QLatin1String("dialog218"))
            return;
        const QString text = dialog->findChild<QLabel*>(QStringLiteral("control1087"))->text();
        // A text is stored only when it differs from the last one, so one that stays up for twenty
        // looks gives one entry.
        if (states.empty() || states.back() != text)
            states.push_back(text);
    }
    bool Shown(const QString& text) const {
        return std::find(states.begin(), states.end(), text) != states.end();
    }

    std::unique_ptr<DialUpClient> dialling;
    QTimer watcher;
    std::vector<QString> states;
};

TEST_F(DialUpEndToEnd, ConnectDialsTheEmulatedLineAndDisconnectHangsItUp) {
    ASSERT_TRUE(started.ok) << started.error;
    ASSERT_TRUE(frameStarted);
    ASSERT_TRUE(Connect("varneta"));
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_TRUE(Shown(QStringLiteral("Chiamata in corso")));
    EXPECT_TRUE(Shown(QStringLiteral("Verificato")));
    EXPECT_EQ(dialling->Access().OpenConnections(), 1u);
    EXPECT_TRUE(std::filesystem::exists(directories.WindowsDirectory() / "VNTRAS.PBK"));

    Frame().Action(cmd::Disconnect)->trigger();
    EXPECT_FALSE(Core().Indicators().Online());
    // No wait is needed: the line is released before the disconnect command returns.
    EXPECT_EQ(dialling->Access().OpenConnections(), 0u);

    // A second connection places a new call.
    states.clear();
    ASSERT_TRUE(Connect("varneta"));
    // The states were cleared before this connection, so the text must come from the second call.
    EXPECT_TRUE(Shown(QStringLiteral("Chiamata in corso")));
    EXPECT_EQ(dialling->Access().OpenConnections(), 1u);
}

TEST_F(DialUpEndToEnd, ConnessioneOpensTheConnectionPreferences) {
    ASSERT_TRUE(frameStarted);
    bool seen = false;
    QTimer closer;
    closer.setInterval(5);
    // The trigger below blocks while the dialog is open, so the closing has to come from a timer
    // started beforehand.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog && dialog->objectName() == QLatin1String("dialog219")) {
            seen = true;
            static_cast<QDialog*>(dialog)->reject();
        }
    });
    closer.start();
    // Brings the command states up to date before the action is asked whether it is enabled.
    Core().UpdateIdle();
    ASSERT_TRUE(Frame().Action(cmd::ConnectionPreferences)->isEnabled());
    Frame().Action(cmd::ConnectionPreferences)->trigger();
    EXPECT_TRUE(seen);
    // The dialog was rejected, so the file's presence does not depend on confirming it.
    EXPECT_TRUE(std::filesystem::exists(directories.ClientDirectory() / "vnt.phn"));
    EXPECT_TRUE(prompts.shown.empty());
}

} // namespace
} // namespace vnt::testing
