#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "app_e2e/AppLoopbackFixture.h"
#include "download/DloadListFile.h"
#include "hostile/HostileService.h"
#include "hostile/WatchedRoot.h"
#include "mail/MailFolder.h"
#include "mail/MailIndex.h"
#include "mail/OMailMessage.h"
#include "platform/CommandIds.h"
#include "platform/FileBytes.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"
#include "support/ScriptedPrompts.h"

namespace vnt::testing {

using vnt::test::HostileService;
using vnt::test::PacketWire;
using vnt::test::WaitUntil;

// The whole client against a hostile service, with the checks every scenario
// ends with: nothing written outside the client and Windows folders, memory
// within its bound, the stores readable and a room opened by the next
// connection, to a good vntd.
class HostileAppFixture : public AppLoopbackFixture {
protected:
    HostileAppFixture() : AppLoopbackFixture(true) {
        std::filesystem::create_directories(folder.Path() / "outside");
        beforeServe = [this] { hostile.Serve(); };
        // The user closes whatever window the server makes the client show
        // (a forum message, file information, a policy), but not the
        // connect dialog, which the test itself answers, nor one the
        // scenario keeps.
        dismisser.setInterval(20);
        QObject::connect(&dismisser, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog && !qobject_cast<CConnectDialog*>(dialog) && !(keepOpen && keepOpen(*dialog)))
                dialog->reject();
        });
        dismisser.start();
    }
    ~HostileAppFixture() override { beforeServe = {}; }

    void PointAt(int addressPort, int certificationPort) {
        settings.Profile().WriteInt("System", "AddressPort", addressPort);
        settings.Profile().WriteInt("System", "CertificationPort", certificationPort);
        settings.Load();
    }
    // The window answers: a timer posted now fires within the bound.
    bool WindowAnswers() {
        bool fired = false;
        QTimer::singleShot(0, [&fired] { fired = true; });
        return WaitUntil([&] { return fired; }, 5000);
    }
    void Disconnect() {
        // Downloads the script queued ask first; the user lets them stop.
        prompts.answers = {PromptAnswer::Yes};
        if (QAction* action = Frame().Action(cmd::Disconnect); action && action->isEnabled())
            action->trigger();
        prompts.answers.clear();
        WaitUntil([&] { return !Core().Indicators().Online(); }, 5000);
    }

    ServiceWindows& Windows() { return *static_cast<ServiceWindows*>(run->Windows()); }

    // The scenario's figures, then the checks that hold for every scenario.
    void ExpectContainedAndRecovered(const char* name, const vnt::test::FileTree& before,
                                     std::size_t residentBefore, int answered) {
        const std::size_t residentAfter = vnt::test::ResidentBytes();
        std::map<std::string, int> texts;
        for (const MessageBoxRequest& box : prompts.shown)
            ++texts[box.text];
        for (const auto& [text, count] : texts)
            std::printf("    %d x %s\n", count, text.c_str());
        std::printf("[ hostile  ] %s: %d answers, %zu prompts; resident %+ld KiB\n", name, answered,
                    prompts.shown.size(),
                    (static_cast<long>(residentAfter) - static_cast<long>(residentBefore)) / 1024);
        EXPECT_LT(residentAfter, residentBefore + (256u << 20) + vnt::test::SanitizerQuarantine);
        // A script that fills the request table is told so once, not per refusal.
        EXPECT_LE(texts[LoadString(ids::TooManyRequests)], answered);
        for (const std::filesystem::path& changed :
             vnt::test::ChangedPaths(before, vnt::test::SnapshotTree(folder.Path()))) {
            const std::string relative = changed.lexically_relative(folder.Path()).generic_string();
            // Every settings write of the scenarios names a file it may not write.
            if (std::filesystem::is_regular_file(changed))
                EXPECT_EQ(ReadFileBytes(changed).value_or("").find("[Ostile]"), std::string::npos)
                    << relative;
            EXPECT_TRUE(relative.rfind("client", 0) == 0 || relative.rfind("windows", 0) == 0 ||
                        relative.rfind("server", 0) == 0)
                << relative;
        }
        EXPECT_TRUE(std::filesystem::is_empty(folder.Path() / "outside"));
        EXPECT_FALSE(std::filesystem::exists("/etc/vnt-hostile.ini"));
        EXPECT_FALSE(std::filesystem::exists("/etc/vnt-hostile"));
        EXPECT_EQ(ProfileFile(directories.SettingsFile()).GetString("Ostile", "Chiave", ""), "")
            << "the settings file is never the server's to write";
        // The stores stay readable.
        for (const MailIndexRow& row : ReadMailIndexRows(directories.ClientPath(InboxFolder.indexFile))) {
            ScriptedPrompts quiet;
            OMailMessage message;
            EXPECT_TRUE(message.LoadFromFile(
                directories.ClientPath(std::string(InboxFolder.folder) + MailFileName(row.number)).string(),
                quiet));
        }
        (void)DloadListFile(directories.ClientDirectory() / "dload" / "dload.ini").Load();

        // The next connection, to the good service, opens a room.
        PointAt(started.ports.address, started.ports.certification);
        Core().UpdateIdle();
        ASSERT_TRUE(Connect("varneta")) << "the next connection";
        run->App().RunClientScript("GO SOFTWARE");
        EXPECT_TRUE(
            WaitUntil([&] { return Windows().Rooms().FindRoomByName("SOFTWARE") != nullptr; }, 20000));
    }

    HostileService hostile;
    QTimer dismisser;
    // A dialog the scenario drives itself.
    std::function<bool(QDialog&)> keepOpen;
};

} // namespace vnt::testing
