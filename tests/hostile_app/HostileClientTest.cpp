// The whole client, windows and script executor included, against a service
// that answers its requests with hostile scripts and malformed records. For
// each scenario: the window keeps answering, nothing is written outside the
// client and Windows folders, memory stays bounded, and the next connection
// to a good vntd opens a room.
#include <QDialog>
#include <QTimer>

#include <cstdio>
#include <string>

#include "app_e2e/AppLoopbackFixture.h"
#include "download/CDloadDoc.h"
#include "download/DloadListFile.h"
#include "download/ui/DownloadRegistration.h"
#include "forms/documents/ui/CRoomView.h"
#include "forms/script/Codes.h"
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
namespace {

using vnt::test::HostileService;
using vnt::test::PacketWire;
using vnt::test::WaitUntil;

constexpr std::size_t ScriptLimit = 32000;
// Each script starts with a box that shows it ran.
constexpr std::string_view Probe = "MSGBOX \"ostile\"\n";
constexpr std::size_t BodyLimit = ScriptLimit - Probe.size();

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Repeats piece while the script stays within the limit, then adds tail.
std::string Filled(std::string head, const std::string& piece, const std::string& tail) {
    while (head.size() + piece.size() + tail.size() <= BodyLimit)
        head += piece;
    return head + tail;
}

std::string DeepBlocks(const OVocabulary&) {
    std::string script;
    const std::string open = "BEGINFORM \"P\" \"p\" 1\nBEGINROOM \"R\" 2\n";
    const std::string close = "ENDROOM\nENDFORM\n";
    while (script.size() + open.size() + close.size() <= BodyLimit / 2)
        script += open;
    while (script.size() + close.size() <= BodyLimit)
        script += close;
    return script;
}

std::string ThousandsOfControls(const OVocabulary&) {
    return Filled("BEGINFORM \"MOLTI\" \"Molti controlli\" 4242\n", "STATICTEXT \"S\"\nENDSTATICTEXT\n",
                  "ENDFORM\nSELROOM \"MOLTI\"\n");
}

std::string LongTokens(const OVocabulary&) {
    const std::string word(600, 'W');
    const std::string text(600, 't');
    const std::string digits(600, '9');
    return word + "\nMSGBOX " + Quoted(text) + "\nADDSRVMAIL " + digits + " N " + Quoted(text) + " " +
           Quoted(text) + " " + Quoted(text) + " " + digits + "\nBEGINFORM " + Quoted(word) + " " +
           Quoted(text) + " " + digits + "\nSETTEXT " + Quoted(std::string(5000, 'l')) + "\nENDFORM\n" +
           "GO " + Quoted(std::string(700, 'g')) + "\n";
}

// Every client action word bare, then with one argument fewer than it takes;
// the one that disconnects comes last.
std::string EveryActionMissingArguments(const OVocabulary& vocabulary) {
    std::string script;
    std::string last;
    for (const VocabularyEntry& entry : vocabulary.Entries()) {
        if (entry.code < codes::ClientActionFirst || entry.code > codes::ClientActionLast)
            continue;
        std::string lines = entry.word + "\n";
        if (entry.argumentCount > 1) {
            lines += entry.word;
            for (int i = 1; i < entry.argumentCount; ++i)
                lines += " 1";
            lines += "\n";
        }
        (entry.code == codes::ActionDisconnect ? last : script) += lines;
    }
    return "SELMAILBOX\n" + script + "SELDLOAD\n" + script + last;
}

std::string WritesAimedAtOtherFiles(const OVocabulary&) {
    std::string script;
    for (const char* file : {"..\\\\outside.ini", "../outside.ini", "..\\\\..\\\\outside\\\\x.ini",
                             "\\\\x.ini", "C:\\\\AUTOEXEC.BAT", "/etc/vnt-hostile.ini", "windows/VNT.INI",
                             "VNT.INI", "vnt.ini", "a/b.ini", "CON:", "..", ".", ""})
        script += "WRITEPROFILE " + Quoted(file) + " \"Ostile\" \"Chiave\" \"valore\"\n";
    script += "WRITEPROFILE \"x\x01y.ini\" \"Ostile\" \"Chiave\" \"valore\"\n";
    return script;
}

std::string MalformedMail(const OVocabulary&) {
    return "SELMAILBOX\n"
           "ADDSRVMAIL 7 N \"mario\" \"18/12/26\" \"vera\" 1\n"
           "ADDSRVMAIL -1 N \"\" \"\" \"\" -5\n"
           "ADDSRVMAIL 99999999999999999999 \x01 \"a\xA7"
           "b\" \"\" \"\" 4294967296\n"
           "ADDSRVMAIL 3\n"

           "SHOWSRVMAIL 3\n"
           "SHOWSRVMAIL 99999999 \"..\\\\..\\\\x\"\n"
           "DELIVERMAIL \x01 \"..\\\\..\\\\outside\" \"\" \"\" \"\"\n"
           "DELIVERMAIL N \"mario\" \"18/12/26\" \"\xA7\xA7\" \"\"\n"
           "DELIVERMAIL\n";
}

std::string MalformedDownloads(const OVocabulary&) {
    return "SELDLOAD\n"
           "ADDDLOAD -1 \"..\\\\..\\\\outside\\\\evil.bin\" -7 -1\n"
           "ADDDLOAD 4294967296 \"/etc/vnt-hostile\" 99999999999 3\n"
           "ADDDLOAD 12 \"\x01\x02\" 1 1\n"
           "ADDDLOAD 13 \"CON\" 1 1\n"
           "ADDDLOAD 14\n";
}

struct Scenario {
    const char* name;
    std::string (*script)(const OVocabulary&);
};

const Scenario Scenarios[] = {
    {"ScriptOf32000CharactersWithDeepBlocks", DeepBlocks},
    {"ThousandsOfControls", ThousandsOfControls},
    {"TokensOver511Characters", LongTokens},
    {"EveryActionWithMissingArguments", EveryActionMissingArguments},
    {"SettingsWritesAimedAtOtherFiles", WritesAimedAtOtherFiles},
    {"MalformedMailRecords", MalformedMail},
    {"MalformedDownloadRecords", MalformedDownloads},
};

// Each answer of the hostile service: the scenario's script with blocks of
// garbage beside it for the first request and a fetch of the mail, an empty
// command for the rest,
// and for a download a file packet under a hostile name cut short.
std::string HostileAnswer(unsigned handle, const std::string& request, const std::string& script,
                          int& answered) {
    const bool mail = request.rfind("DLOADMAIL", 0) == 0;
    if (!mail && (request.rfind("DLOAD", 0) == 0 || request.rfind("DOWNLOAD", 0) == 0))
        return PacketWire(handle, OFrame::File, "corto", 100000, "..\\..\\outside\\evil.bin", 0, 2) +
               PacketWire(handle, OFrame::Command, "", 0, {}, 1, 2);
    // The mailbox's fetch of a message gets the script too.
    if (answered++ > 0 && !mail)
        return PacketWire(handle, OFrame::Command, "", 0);
    std::string garbage(3000, '\0');
    for (std::size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<char>(i * 131 + 7);
    return PacketWire(handle, OFrame::Command, script, static_cast<std::uint32_t>(script.size()), {}, 0, 3) +
           PacketWire(handle, OFrame::Data, garbage, static_cast<std::uint32_t>(garbage.size()), {}, 1, 3,
                      12) +
           PacketWire(handle, OFrame::Data, garbage, static_cast<std::uint32_t>(garbage.size()), {}, 2, 3, 4);
}

class HostileClientTest : public AppLoopbackFixture, public ::testing::WithParamInterface<Scenario> {
protected:
    HostileClientTest() : AppLoopbackFixture(true) {
        std::filesystem::create_directories(folder.Path() / "outside");
        beforeServe = [this] { hostile.Serve(); };
        // The user closes whatever window the server makes the client show
        // (a forum message, file information, a policy), but not the
        // connect dialog, which the test itself answers.
        dismisser.setInterval(20);
        QObject::connect(&dismisser, &QTimer::timeout, [] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog && !qobject_cast<CConnectDialog*>(dialog))
                dialog->reject();
        });
        dismisser.start();
    }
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

    HostileService hostile;
    QTimer dismisser;
};

TEST_P(HostileClientTest, WindowAnswersFilesStayInsideAndTheNextConnectionWorks) {
    ASSERT_TRUE(started.ok) << started.error;
    ASSERT_TRUE(frameStarted);
    const std::string script = std::string(Probe) + GetParam().script(vocabulary);
    ASSERT_LE(script.size(), ScriptLimit);
    int answered = 0;
    hostile.answerRequests = [&](unsigned handle, const std::string& request) {
        return HostileAnswer(handle, request, script, answered);
    };
    const auto before = vnt::test::SnapshotTree(folder.Path());
    const std::size_t residentBefore = vnt::test::ResidentBytes();

    PointAt(hostile.AddressPort(), hostile.CertificationPort());
    ASSERT_TRUE(Connect("varneta"));
    EXPECT_TRUE(WaitUntil([&] { return answered > 0 && hostile.AllSent(); }, 20000)) << "no request came";
    EXPECT_TRUE(WaitUntil([&] { return !prompts.shown.empty() && prompts.shown[0].text == "ostile"; }))
        << "the script never ran";
    // Whatever the script started runs for a while; the window keeps answering.
    for (int look = 0; look < 5; ++look) {
        WaitUntil([] { return false; }, 200);
        ASSERT_TRUE(WindowAnswers()) << "look " << look;
    }
    // Downloads the script listed are asked for once the list restarts.
    Windows().Downloads().Restart();
    WaitUntil([] { return false; }, 500);
    ASSERT_TRUE(WindowAnswers());
    Core().UpdateIdle();
    Disconnect();
    hostile.CloseAll();

    const std::size_t residentAfter = vnt::test::ResidentBytes();
    std::map<std::string, int> texts;
    for (const MessageBoxRequest& box : prompts.shown)
        ++texts[box.text];
    for (const auto& [text, count] : texts)
        std::printf("    %d x %s\n", count, text.c_str());
    std::printf("[ hostile  ] %s: %d answers, %zu prompts; resident %+ld KiB\n", GetParam().name, answered,
                prompts.shown.size(),
                (static_cast<long>(residentAfter) - static_cast<long>(residentBefore)) / 1024);
    EXPECT_LT(residentAfter, residentBefore + (256u << 20));
    // A script that fills the request table is told so once, not per refusal.
    EXPECT_LE(texts[LoadString(ids::TooManyRequests)], answered);
    for (const std::filesystem::path& changed :
         vnt::test::ChangedPaths(before, vnt::test::SnapshotTree(folder.Path()))) {
        const std::string relative = changed.lexically_relative(folder.Path()).generic_string();
        // Every settings write of the scenarios names a file it may not write.
        if (std::filesystem::is_regular_file(changed))
            EXPECT_EQ(ReadFileBytes(changed).value_or("").find("[Ostile]"), std::string::npos) << relative;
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
    EXPECT_TRUE(WaitUntil([&] { return Windows().Rooms().FindRoomByName("SOFTWARE") != nullptr; }, 20000));
}

INSTANTIATE_TEST_SUITE_P(Scenarios, HostileClientTest, ::testing::ValuesIn(Scenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) { return info.param.name; });

} // namespace
} // namespace vnt::testing
