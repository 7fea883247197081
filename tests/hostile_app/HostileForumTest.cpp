// The forum window against a service that answers every forum request with
// malformed records: truncated and missing fields, numbers past their range,
// thousands of headers, headers that are their own parent, control bytes and
// path parts in names, titles with ':' and dots, a message of megabytes. The
// user reads, asks for the policy and a file's details, and downloads every
// message into FORUMMSG.STG; the store stays readable and inside the client
// folder, and the next connection works.
#include <QApplication>

#include <string>

#include "HostileAppFixture.h"
#include "forum/store/OfflineReaderModel.h"
#include "forum/ui/CDownloadProgressDlg.h"
#include "forum/ui/CForumItemsPage.h"
#include "forum/ui/CForumMsg.h"
#include "forum/ui/CForumOptions.h"
#include "forum/ui/CForumView.h"
#include "forum/ui/ForumRegistration.h"
#include "widgets/ui/COutlineListBox.h"
#include "widgets/ui/CPictureButton.h"
#include "widgets/ui/CPictureListBox.h"

namespace vnt::testing {
namespace {

constexpr std::uint8_t MessageBlock = 3;
constexpr std::uint8_t FileInfoBlock = 6;
constexpr std::uint8_t PolicyBlock = 7;
constexpr std::size_t EnormousMessage = 6u << 20;

// The forum's description: a title with ':' and dots, path parts and
// control bytes in its name and its areas' names; a last visit, so no
// conditions are asked.
std::string ForumDescription() {
    return "BEGINFORUM \"..\\\\..\\\\outside\\\\evil:forum.\"\n"
           "SETTEXT \"Forum: ostile... \x01\x02 con.punti\"\n"
           "SETNUMBER 4001\nSETFILESRIGHT READWRITE\nSETMSGRIGHT READWRITE\nSETDOCSRIGHT READWRITE\n"
           "SETLASTVISIT \"01/01/99\"\nENDFORUM\n"
           "ADDENTRY \"AREA\" \"..\\\\..\\\\outside\\\\area:1.\" 1 0 \"\"\n"
           "ADDENTRY \"AREA\" \"CON\" 2 0 \"\"\n"
           "ADDENTRY \"AREA\" \"\x01/\x7F\" 4294967296 0 \"\"\n"
           "ADDENTRY \"AREA\"\n";
}

// The lists of the refresh: files and documents under hostile names and
// numbers, headers with broken trees, missing arguments, then a flood of
// threads up to the script limit.
std::string HostileLists() {
    std::string script =
        "SELFORUM 4001\n"
        "ADDENTRY \"ITEMS\" \"..\\\\..\\\\outside\\\\evil.exe\t01/01/99\t99999999999\t/etc/passwd\" "
        "5 1 \"1\"\n"
        "ADDENTRY \"ITEMS\" \"CON\t\x01\" -1 -1 \"\x02\"\n"
        "ADDENTRY \"ITEMS\"\n"
        "ADDDOCITEM \"doc:..\\\\x.\t\t\t\" 4294967296 7 2\n"
        "ADDDOCITEM\n"
        "ADDMSGHEADER \"Prima: \x01\x02 ..\\\\..\" 10 0 1\n"
        "ADDMSGHEADER \" 3 Se stesso\" 11 11 1\n"
        "ADDMSGHEADER \" 2 Ciclo a\" 12 13 1\n"
        "ADDMSGHEADER \" 2 Ciclo b\" 13 12 1\n"
        "ADDMSGHEADER \" 99999999999999999999 Tante risposte\" 16 0 1\n"
        "ADDMSGHEADER \" 2147483647 Quasi troppe\" 17 0 1\n"
        "ADDMSGHEADER \"Enorme\" 4294967295 4294967295 4294967295\n"
        "ADDMSGHEADER \"Negativo\" -1 -2 -3\n"
        "ADDMSGHEADER \" 5 Orfano\" 14 999999 1\n"
        "ADDMSGHEADER\n"
        "SELFORUM 99999\nADDMSGHEADER \"Altrove\" 15 0 1\nSELFORUM 4001\n";
    for (int number = 100; script.size() < 16000; ++number)
        script +=
            "ADDMSGHEADER \"Filone " + std::to_string(number) + "\" " + std::to_string(number) + " 0 1\n";
    return script;
}

// The replies of a thread: more broken trees under it.
std::string HostileReplies(const std::string& request) {
    const std::string thread = request.substr(request.rfind(' ') + 1);
    return "SELFORUM 4001\n"
           "ADDMSGHEADER \"Risposta\" 20" +
           thread + " " + thread +
           " 1\n"
           "ADDMSGHEADER \"Risposta a se stessa\" " +
           thread + " " + thread +
           " 1\n"
           "ADDMSGHEADER \"Sotto l'orfano\" 21 14 1\n"
           "ADDMSGHEADER \"x\" 22\n";
}

// One message, malformed in a way that depends on how many came before.
std::string HostileMessage(unsigned handle, int index) {
    std::string script = "SELFORUM 4001\n";
    std::string text;
    switch (index % 4) {
    case 0: // hostile names everywhere, a declared size far beyond the text
        script += "FORUMMSG 10 0 \"" + std::string(300, 's') +
                  "\" \"..\\\\..\\\\outside\" \"99/99/99\\\\..:\" \"" + std::string(600, 'o') +
                  "\x01\x02\" 4294967295 \"..\\\\..\\\\outside\\\\evil:forum.\" "
                  "\"CON:.!\" 4001 1 NOREPLY NEWS\n";
        // One enormous text; the rest of this kind are merely long.
        text = std::string(index == 0 ? EnormousMessage : 64u << 10, 'm');
        break;
    case 1: // truncated
        script += "FORUMMSG 11\n";
        break;
    case 2: // empty names, no text block
        script += "FORUMMSG 0 0 \"\" \"\" \"\" \"\" 500 \"\" \"\" 0 0\n";
        break;
    default: // numbers out of range, a forum and an area named by path parts only
        script += "FORUMMSG -1 -1 \"a\" \"b\" \"c\" \"d\" -7 \"\\\\\" \"/..\" -1 70000\n";
        text = "\x01\x02\x03\r\n";
        break;
    }
    if (text.empty())
        return PacketWire(handle, OFrame::Command, script, static_cast<std::uint32_t>(script.size()));
    return PacketWire(handle, OFrame::Command, script, static_cast<std::uint32_t>(script.size()), {}, 0, 2) +
           PacketWire(handle, OFrame::Data, text, static_cast<std::uint32_t>(text.size()), {}, 1, 2,
                      MessageBlock);
}

std::string ScriptAnswer(unsigned handle, const std::string& script) {
    return PacketWire(handle, OFrame::Command, script, static_cast<std::uint32_t>(script.size()));
}

std::string WithBlock(unsigned handle, const std::string& script, const std::string& block,
                      std::uint8_t tag) {
    return PacketWire(handle, OFrame::Command, script, static_cast<std::uint32_t>(script.size()), {}, 0, 2) +
           PacketWire(handle, OFrame::Data, block, static_cast<std::uint32_t>(block.size()), {}, 1, 2, tag);
}

class HostileForumTest : public HostileAppFixture {
protected:
    HostileForumTest() {
        keepOpen = [](QDialog& dialog) { return qobject_cast<CDownloadProgressDlg*>(&dialog) != nullptr; };
    }
    std::string Answer(unsigned handle, const std::string& request) {
        ++answered;
        const bool first = !described;
        described = true;
        if (request.find("GETFORUMITEMS") != std::string::npos)
            return ScriptAnswer(handle, HostileLists());
        if (request.rfind("RETRIEVEMSG", 0) == 0)
            return ScriptAnswer(handle, HostileReplies(request));
        if (request.rfind("GETMESSAGE", 0) == 0)
            return HostileMessage(handle, messages++);
        if (request.rfind("GETPOLICY", 0) == 0)
            return ScriptAnswer(handle, "FORUMPOLICY\nFORUMPOLICY 4001\nFORUMPOLICY -1 \"x\" \"y\"\n");
        if (request.rfind("GETITEMINFO", 0) == 0)
            return WithBlock(
                       handle,
                       "FILEINFO \"..\\\\..\\\\outside\\\\x.exe\" 99999999999 -5 \"\" \"\x01\"\nFILEINFO\n",
                       std::string(1u << 20, 'd'), FileInfoBlock) +
                   WithBlock(handle, "FORUMPOLICY 4001\n", std::string(2u << 20, 'p'), PolicyBlock);
        if (first)
            return ScriptAnswer(handle, ForumDescription());
        return ScriptAnswer(handle, "");
    }
    CForumView* View() {
        CDocument* forum = Windows().Forums().Template().FirstDocument();
        return forum ? dynamic_cast<CForumView*>(forum->FirstView()) : nullptr;
    }
    CForumMsg* Messages() { return View() ? View()->MessagesPage() : nullptr; }

    int answered = 0;
    int messages = 0;
    bool described = false;
};

TEST_F(HostileForumTest, MalformedForumRecordsAndAHostileBulkDownloadStayInside) {
    ASSERT_TRUE(started.ok) << started.error;
    ASSERT_TRUE(frameStarted);
    hostile.answerRequests = [this](unsigned handle, const std::string& request) {
        return Answer(handle, request);
    };
    const auto before = vnt::test::SnapshotTree(folder.Path());
    const std::size_t residentBefore = vnt::test::ResidentBytes();
    PointAt(hostile.AddressPort(), hostile.CertificationPort());
    ASSERT_TRUE(Connect("varneta"));
    ASSERT_TRUE(WaitUntil([&] { return Messages() && Messages()->List()->GetCount() > 300; }, 20000))
        << "the forum window never listed the headers";
    ASSERT_TRUE(WindowAnswers());
    const int listed = Messages()->List()->GetCount();

    // Replies of the first threads, the broken ones among them.
    for (int row = 0; row < 8 && row < Messages()->List()->GetCount(); ++row) {
        Messages()->OnDoubleClick(row);
        WaitUntil([] { return false; }, 100);
        ASSERT_TRUE(WindowAnswers()) << "row " << row;
    }
    // Reading a message: the enormous one, shown and closed.
    const int read = messages;
    Messages()->List()->SetCurSel(0);
    Messages()->ReadSelected();
    EXPECT_TRUE(WaitUntil([&] { return messages > read && hostile.AllSent(); }, 10000));
    WaitUntil([] { return false; }, 300);
    ASSERT_TRUE(WindowAnswers());
    // The policy and a file's details.
    View()->GeneralPage()->findChild<QPushButton*>(QStringLiteral("policy"))->click();
    if (View()->FilesPage()->List()->GetCount() > 0) {
        View()->FilesPage()->List()->SetCurSel(0);
        View()->FilesPage()->AskDetails();
    }
    WaitUntil([] { return false; }, 500);
    ASSERT_TRUE(WindowAnswers());

    // Every message of the area into the store. The download may end early on
    // a record it cannot store; a stall is closed by the user.
    View()->SelectTab(3);
    auto* download = Messages()->findChild<CPictureButton*>(QStringLiteral("download"));
    ASSERT_NE(download, nullptr);
    const int before_messages = messages;
    QTimer::singleShot(0, download, [download] { download->click(); });
    const auto progressOpen = [] {
        return qobject_cast<CDownloadProgressDlg*>(QApplication::activeModalWidget()) != nullptr;
    };
    WaitUntil(progressOpen, 5000);
    const bool finished = WaitUntil([&] { return !progressOpen(); }, 60000);
    if (!finished)
        if (auto* progress = qobject_cast<CDownloadProgressDlg*>(QApplication::activeModalWidget()))
            progress->reject();
    ASSERT_TRUE(WaitUntil([&] { return !progressOpen(); }, 5000));
    ASSERT_TRUE(WindowAnswers());
    std::printf("    listed %d headers, %d messages asked for by the download, finished %d\n", listed,
                messages - before_messages, finished ? 1 : 0);
    EXPECT_GT(messages - before_messages, 0) << "the download asked for no message";
    EXPECT_FALSE(Windows().Forums().DownloadMode());
    Core().UpdateIdle();
    Disconnect();
    hostile.CloseAll();

    // The store the download wrote opens, and its names are names, not paths.
    const auto store = directories.ClientDirectory() / "FORUMMSG.STG";
    ASSERT_TRUE(std::filesystem::exists(store)) << "the download stored nothing";
    {
        OfflineReaderModel reader;
        ASSERT_TRUE(reader.Open(store)) << "FORUMMSG.STG no longer opens";
        EXPECT_FALSE(reader.Forums().empty());
        for (std::size_t f = 0; f < reader.Forums().size(); ++f) {
            EXPECT_EQ(reader.Forums()[f].find_first_of("\\/:!."), std::string::npos) << reader.Forums()[f];
            ASSERT_TRUE(reader.ChooseForum(f));
            std::printf("    stored forum \"%s\": %zu areas\n", reader.Forums()[f].c_str(),
                        reader.Areas().size());
            for (const std::string& area : reader.Areas())
                EXPECT_EQ(area.find_first_of("\\/:!."), std::string::npos) << area;
        }
    }
    ExpectContainedAndRecovered("MalformedForumRecordsAndHostileBulkDownload", before, residentBefore,
                                answered);
}

} // namespace
} // namespace vnt::testing
