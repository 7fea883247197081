#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/CClientApp.h"
#include "app/ChannelAdapter.h"
#include "app/CommandInterpreter.h"
#include "app/InterpreterSlot.h"
#include "app/ShellFakes.h"
#include "client/InstalledVocabulary.h"
#include "client/ServiceWindows.h"
#include "settings/OSettings.h"
#include "app/ui/CMainFrame.h"
#include "client/ClientRun.h"
#include "app/ui/StatusPane.h"
#include "core/Server.h"
#include "dialup/ImmediateDialUp.h"
#include "forms/script/OCommandParser.h"
#include "net/OCommunicationChannel.h"
#include "net/ui/CConnectDialog.h"
#include "platform/Directories.h"
#include "platform/ProfileFile.h"
#include "platform/Resources.h"
#include "platform/qt/QtMessageQueue.h"
#include "platform_qt/EventLoopWait.h"
#include "platform_qt/TestApplication.h"

namespace vnt::testing {

// The stand-in's behaviour (every script finishes at once) with a record of
// what reached the seam.
class RecordingInterpreter final : public CommandInterpreter {
public:
    void Run(const std::string& text, std::function<void()> finished) override {
        scripts.push_back(text);
        if (finished)
            finished();
    }
    std::vector<std::string> scripts;
};

// Plays the user at the modal connect dialog: types the password, presses
// "&Collegati" once, and presses "&Annulla" if the attempt outlives the bound.
class DialogUser {
public:
    explicit DialogUser(std::string password, int limitMs = 10000) : m_password(std::move(password)) {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Look(); });
        m_timer.start();
        m_clock.start();
        m_limitMs = limitMs;
    }
    bool SawDialog() const { return m_clicked; }
    // Called once when the dialog is up, before anything is typed.
    std::function<void(CConnectDialog&)> onShown;
    // Called at each look after "&Collegati" while the dialog is still up.
    std::function<void(CConnectDialog&)> whileConnecting;

private:
    void Look() {
        auto* dialog = qobject_cast<CConnectDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (!m_clicked) {
            m_clicked = true;
            if (onShown)
                onShown(*dialog);
            dialog->findChild<QLineEdit*>(QStringLiteral("control1000"))
                ->setText(QString::fromStdString(m_password));
            dialog->findChild<QPushButton*>(QStringLiteral("control3"))->click();
        } else if (whileConnecting && m_clock.elapsed() <= m_limitMs) {
            whileConnecting(*dialog);
        } else if (m_clock.elapsed() > m_limitMs) {
            dialog->findChild<QPushButton*>(QStringLiteral("control2"))->click();
        }
    }

    std::string m_password;
    QTimer m_timer;
    QElapsedTimer m_clock;
    int m_limitMs = 0;
    bool m_clicked = false;
};

// The client as main wires it (Qt queue, TCP/IP channel, modal connect
// dialog, main frame) against an in-process vntd on ephemeral loopback ports,
// which a timer pumps on the same thread. Message boxes are recorded. Built
// with the service windows, scripts run in the real executor; without them
// they are recorded and finished at once.
class AppLoopbackFixture : public ::testing::Test {
protected:
    AppLoopbackFixture() : AppLoopbackFixture(false) {}
    // prepareFolders fills the Windows and client directories before the
    // settings are written and the client starts.
    explicit AppLoopbackFixture(bool serviceWindows,
                                std::function<void(const Directories&)> prepareFolders = {})
        : directories(folder.Path() / "windows", folder.Path() / "client", "vnt"),
          settings(ProfileFile(directories.SettingsFile()), nullptr) {
        std::filesystem::create_directories(directories.WindowsDirectory());
        if (prepareFolders)
            prepareFolders(directories);
        std::filesystem::create_directories(directories.ClientDirectory() / "ITEMS");
        // The placeholder the installation puts in the item cache.
        std::filesystem::copy_file(DataDirectory() / "client" / "ITEMS" / "SCARICA.GIF",
                                   directories.ClientDirectory() / "ITEMS" / "SCARICA.GIF");
        vntd::ServerConfig config;
        config.dataDirectory = folder.Path() / "server";
        std::filesystem::create_directories(config.dataDirectory);
        config.addressPort = 0;
        config.certificationPort = 0;
        config.dataPort = 0;
        config.announcedAddress = "127.0.0.1";
        config.store.hashIterations = 1;
        started = server->Start(config);

        // What the run script writes for the demo subscriber.
        auto& profile = settings.Profile();
        profile.WriteString("System", "TcpipAddr", "127.0.0.1");
        profile.WriteInt("System", "AddressPort", started.ports.address);
        profile.WriteInt("System", "CertificationPort", started.ports.certification);
        profile.WriteInt("System", "UseRAS", 0);
        profile.WriteInt("System", "Sound", 0);
        profile.WriteString("User", "Username", "demo");
        profile.WriteInt("Preferences", "ConnectTime", 10);

        pump.setInterval(1);
        QObject::connect(&pump, &QTimer::timeout, [this] {
            if (beforeServe)
                beforeServe();
            if (server && serving)
                server->RunOnce(0);
        });
        pump.start();
        CommandInterpreter& used = serviceWindows ? static_cast<CommandInterpreter&>(slot) : interpreter;
        run = std::make_unique<ClientRun>(
            ClientRunServices{directories, settings, prompts, queue, used, dialUp}, [this] { return now; });
        if (serviceWindows)
            run->SetWindowsFactory(ServiceWindows::Factory(parser, slot));
        frameStarted = run->Start(true);
    }
    ~AppLoopbackFixture() override {
        run.reset();
        pump.stop();
    }

    CMainFrame& Frame() { return *run->Frame(); }
    MainFrameCore& Core() { return Frame().Core(); }
    OCommunicationChannel& Channel() { return static_cast<ChannelAdapter*>(run->App().Channel())->Channel(); }
    // What a pane shows: nothing while it is disabled.
    QString Shows(int pane) {
        Core().UpdateIdle();
        return Frame().Pane(pane)->text();
    }
    // "Connetti" from the menu with the dialog answered by password.
    bool Connect(const std::string& password, std::function<void(CConnectDialog&)> onShown = {}) {
        DialogUser user(password);
        user.onShown = std::move(onShown);
        Frame().Action(32774)->trigger();
        return user.SawDialog() && Core().Indicators().Online();
    }

    vnt::test::ApplicationUser application;
    TemporaryFolder folder;
    Directories directories;
    OSettings settings;
    RecordingPrompts prompts;
    QtMessageQueue queue;
    RecordingInterpreter interpreter;
    OVocabulary vocabulary = LoadInstalledVocabulary();
    OCommandParser parser{vocabulary};
    InterpreterSlot slot;
    ImmediateDialUp dialUp;
    std::int64_t now = 100000;
    std::unique_ptr<vntd::Server> server = std::make_unique<vntd::Server>();
    vntd::StartResult started;
    QTimer pump;
    bool serving = true;
    // Runs on each turn of the pump, before the server's.
    std::function<void()> beforeServe;
    std::unique_ptr<ClientRun> run;
    bool frameStarted = false;
};

} // namespace vnt::testing
