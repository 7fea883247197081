// The whole client, windows and script executor included, against a service
// that answers its requests with hostile scripts and malformed records. For
// each scenario: the window keeps answering, nothing is written outside the
// client and Windows folders, memory stays bounded, and the next connection
// to a good vntd opens a room.
#include <string>

#include "HostileAppFixture.h"
#include "download/ui/DownloadRegistration.h"
#include "forms/script/Codes.h"

namespace vnt::testing {
namespace {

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

class HostileClientTest : public HostileAppFixture, public ::testing::WithParamInterface<Scenario> {};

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

    ExpectContainedAndRecovered(GetParam().name, before, residentBefore, answered);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, HostileClientTest, ::testing::ValuesIn(Scenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) { return info.param.name; });

} // namespace
} // namespace vnt::testing
