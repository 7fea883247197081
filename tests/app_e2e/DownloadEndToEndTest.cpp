/*
 * Runs the client's download list against a loopback server and compares what lands on disk with
 * the server's own files by SHA-256. A test connects, opens the SOFTWARE room and clicks its
 * buttons to queue files, then calls Restart to set the list going. The server can be told to drop
 * a connection after a number of file frames, which lets the tests cut a transfer, reconnect and
 * check that it resumes from the partial file. Entries left waiting must also survive in dload.ini
 * after the client is gone.
 */
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <map>

#include <openssl/sha.h>

#include <random>

#include "AppLoopbackFixture.h"
#include "download/CDloadDoc.h"
#include "download/ui/CDloadView.h"
#include "download/ui/CFileInfoDialog.h"
#include "download/ui/DownloadRegistration.h"
#include "forms/documents/ui/CRoomView.h"
#include "platform/CommandIds.h"
#include "platform/FileBytes.h"
#include "widgets/ui/CPictureListBox.h"

namespace vnt::testing {
namespace {

using vnt::test::WaitUntil;

// Reads the whole file as binary and returns the 32 raw digest bytes in a string, so two calls
// compare with ==. A file that cannot be opened gives no bytes and so the digest of empty input,
// which differs from that of a file with content.
std::string Digest(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
    return std::string(std::begin(digest), std::end(digest));
}

// The client with its service windows against vntd's software library.
class DownloadEndToEnd : public AppLoopbackFixture {
protected:
    DownloadEndToEnd() : AppLoopbackFixture(true) {}

    // The static_cast is unchecked: it relies on the run having been started with ServiceWindows,
    // and on run still being set.
    ServiceWindows& Windows() { return *static_cast<ServiceWindows*>(run->Windows()); }
    CDloadDoc& List() { return *Windows().Downloads().Document(); }
    // Dereferences the cast at once, so the list document needs a CDloadView as its first view
    // before this is called.
    CDloadView& View() { return *dynamic_cast<CDloadView*>(List().FirstView()); }
    // Builds a client-style path and lets the fixture map it to the disk: "medio.bin" becomes
    // \DLOAD\medio.bin. The tests also pass "medio.bin.part" to look at an unfinished transfer.
    std::filesystem::path Received(const char* name) {
        return directories.ClientPath(std::string("\\DLOAD\\") + name);
    }
    std::filesystem::path Source(const char* name) { return folder.Path() / "server" / "files" / name; }

    // The start-up flags are tested first, so a client that failed to start is never asked to
    // connect. True means the SOFTWARE room is open, which Press depends on.
    bool ConnectAndOpenLibrary() {
        if (!started.ok || !frameStarted || !Connect("varneta"))
            return false;
        run->App().RunClientScript("GO SOFTWARE");
        return WaitUntil([&] { return Windows().Rooms().FindRoomByName("SOFTWARE") != nullptr; }, 20000);
    }
    // "Connetti" again once the broken connection is cleared up.
    bool Reconnect() {
        Core().UpdateIdle();
        return Connect("varneta");
    }
    void Press(const char* button) {
        CDocument* room = Windows().Rooms().FindRoomByName("SOFTWARE");
        auto* view = dynamic_cast<CRoomView*>(room->FirstView());
        // Taken before the click, because the wait looks for growth and not for a fixed size. That
        // way a second button works on a list that already has an entry: with MEDIO queued,
        // pressing PICCOLO waits for 1 to become 2.
        const std::size_t before = List().Items().size();
        view->Canvas()->findChild<QPushButton*>(QString::fromLatin1(button))->click();
        // The click reaches the form as a posted notification.
        WaitUntil([&] { return List().Items().size() > before; });
    }
};

TEST_F(DownloadEndToEnd, OfferedFilesWaitForTheRestartThenArriveByteForByteInOrder) {
    ASSERT_TRUE(ConnectAndOpenLibrary());
    Press("MEDIO");
    Press("PICCOLO");
    ASSERT_EQ(View().List()->GetCount(), 2);
    EXPECT_EQ(View().List()->GetText(0), "200K\tmedio.bin");
    // Paused since start-up until timer 2 restarts the list after connecting.
    EXPECT_FALSE(View().Manager()->IsDownloading());
    Windows().Downloads().Restart();
    // An entry leaves the list once its file has been received, so an empty list is the sign that
    // both transfers are over.
    ASSERT_TRUE(WaitUntil([&] { return List().Items().empty(); }, 20000));
    EXPECT_EQ(View().List()->GetCount(), 0);
    EXPECT_EQ(Digest(Received("medio.bin")), Digest(Source("medio.bin")));
    EXPECT_EQ(Digest(Received("piccolo.bin")), Digest(Source("piccolo.bin")));
    // DloadListFile loads the pending entries from this same dload.ini, so a finished file has to
    // go from the disk as well as from the window.
    EXPECT_FALSE(
        ProfileFile(directories.ClientDirectory() / "dload" / "dload.ini").HasKey("Files", "DL00000902"));
    EXPECT_FALSE(Core().Indicators().Transfer());
}

TEST_F(DownloadEndToEnd, ConnectionCutAnywhereInADownloadStillEndsWithTheSameFile) {
    // medio.bin is about 400 frames. Each attempt goes on where the last one
    // stopped, so the cuts fall at frames 1, 3, 6, 11, 19, 36, 66, 116, 180
    // and 309 of the file. A data connection takes the option when it opens.
    const std::vector<std::size_t> cuts{1, 2, 3, 5, 8, 17, 30, 50, 64, 129};
    // Set before connecting because the first pass of the loop is already online and does not
    // reconnect.
    server->SetDropAfterFileFrames(cuts.front());
    ASSERT_TRUE(ConnectAndOpenLibrary());
    Press("MEDIO");
    const std::uint64_t size = 200 * 1024; // medio.bin, made when first asked for
    // What the client holds before each attempt; each answer must start there
    // and send the rest only.
    const auto held = [&] {
        // The error_code overload does not throw when the .part file is missing. That case counts
        // as 0 bytes, which is the offset expected of the very first attempt.
        std::error_code error;
        const auto length = std::filesystem::file_size(Received("medio.bin.part"), error);
        return error ? 0 : length;
    };
    // Checks the newest delivery the server recorded. With 51200 bytes held before the attempt, it
    // must start at offset 51200 and be 204800 - 51200 = 153600 bytes long. A failed ASSERT here
    // leaves only the lambda, and the test body goes on.
    const auto expectOnlyTheMissingBytes = [&](std::uint64_t before) {
        ASSERT_FALSE(server->Downloads().Deliveries().empty());
        const vntd::LibraryDelivery& sent = server->Downloads().Deliveries().back();
        EXPECT_EQ(sent.offset, before);
        EXPECT_EQ(sent.length, size - before);
    };
    int dropped = 0;
    for (std::size_t cut : cuts) {
        SCOPED_TRACE(cut);
        // Has to come before Reconnect, since the new connection picks up the value as it opens.
        server->SetDropAfterFileFrames(cut);
        if (!Core().Indicators().Online()) {
            ASSERT_TRUE(Reconnect());
        }
        // Measured before Restart, because the partial file grows as soon as data flows.
        const std::uint64_t before = held();
        Windows().Downloads().Restart();
        // Going offline means the cut took place; an empty list means the file was completed.
        // Waiting for either keeps a cut that never happens from using up the whole wait.
        ASSERT_TRUE(
            WaitUntil([&] { return !Core().Indicators().Online() || List().Items().empty(); }, 20000));
        expectOnlyTheMissingBytes(before);
        if (List().Items().empty())
            break; // the cut came after the last frame
        ++dropped;
        // Strictly greater, so even the cut after a single frame must leave new bytes on disk. The
        // final name stays absent and the entry stays listed until the file is complete.
        EXPECT_GT(held(), before) << "the partial file grows from where it was";
        EXPECT_FALSE(std::filesystem::exists(Received("medio.bin")));
        EXPECT_EQ(View().List()->GetCount(), 1);
    }
    // Shows that the loop was not left early and that each cut interrupted the transfer.
    EXPECT_EQ(dropped, static_cast<int>(cuts.size()));
    // Zero lifts the cut, and again it must be set before the connection that carries the rest is
    // opened.
    server->SetDropAfterFileFrames(0);
    if (!List().Items().empty()) {
        if (!Core().Indicators().Online()) {
            ASSERT_TRUE(Reconnect());
        }
        const std::uint64_t before = held();
        Windows().Downloads().Restart();
        ASSERT_TRUE(WaitUntil([&] { return List().Items().empty(); }, 20000));
        expectOnlyTheMissingBytes(before);
    }
    EXPECT_EQ(Digest(Received("medio.bin")), Digest(Source("medio.bin")));
    EXPECT_FALSE(std::filesystem::exists(Received("medio.bin.part")));
}

TEST_F(DownloadEndToEnd, FileInformationOpensTheInformationDialogWithTheServersFigures) {
    ASSERT_TRUE(ConnectAndOpenLibrary());
    Press("MEDIO");
    // The answer's dialog is modal: read it and close it as the user would.
    std::map<int, QString> shown;
    QString description;
    // Declared after shown and description, which its handler writes to by reference, so it is
    // destroyed before them and cannot fire into dead variables.
    QTimer watcher;
    watcher.setInterval(5);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<CFileInfoDialog*>(QApplication::activeModalWidget());
        // The cast gives null while no modal window is up or when it is of another class, and the
        // next tick tries again.
        if (!dialog)
            return;
        for (int id : {113, 122, 124, 125, 1003})
            shown[id] = dialog->Field(id)->text();
        description = dialog->Description()->toPlainText();
        dialog->accept();
    });
    watcher.start();
    ASSERT_TRUE(View().Manager()->RequestFileInformation({0}));
    // The handler fills shown and description and accepts the dialog in one go, so once shown has
    // entries the description is there too.
    ASSERT_TRUE(WaitUntil([&] { return !shown.empty(); }, 10000));
    EXPECT_EQ(shown[113], QStringLiteral("medio.bin"));
    // 200 * 1024 bytes, the same size the resume test counts with.
    EXPECT_EQ(shown[122], QStringLiteral("204800"));
    EXPECT_EQ(shown[125], QStringLiteral("BIN"));
    EXPECT_EQ(shown[124], QStringLiteral("Binario"));
    EXPECT_EQ(shown[1003], QStringLiteral("0"));
    EXPECT_EQ(description, QStringLiteral("Un file di prova di 200 KB"));
    EXPECT_TRUE(prompts.shown.empty()) << "no message box instead of the dialog";
}

TEST_F(DownloadEndToEnd, EachOfTenRandomCutsResumesToTheSameFile) {
    // medio.bin is about 400 frames; the seed is fixed so a failure repeats.
    std::mt19937 random(1712);
    // How the distribution maps the engine's output is left to the standard library, so another
    // library may draw other cuts from the same seed. The trace names the cut in use.
    std::uniform_int_distribution<std::size_t> frameOf(1, 400);
    ASSERT_TRUE(ConnectAndOpenLibrary());
    for (int round = 0; round < 10; ++round) {
        const std::size_t cut = frameOf(random);
        SCOPED_TRACE("cut after frame " + std::to_string(cut));
        // Removes the file of the round before, so the digest check at the end can only pass on a
        // file received in this round.
        std::filesystem::remove(Received("medio.bin"));
        if (!Core().Indicators().Online())
            ASSERT_TRUE(Reconnect());
        // The option holds from the next data connection on.
        server->SetDropAfterFileFrames(cut);
        Core().UpdateIdle();
        // A connection that is still open would keep its earlier setting, so it is closed and
        // opened again to make the new cut count.
        if (Core().Indicators().Online()) {
            Frame().Action(cmd::Disconnect)->trigger();
            ASSERT_TRUE(Reconnect());
        }
        // Uses the SOFTWARE room opened before the loop, which must therefore outlive the
        // disconnections.
        Press("MEDIO");
        Windows().Downloads().Restart();
        ASSERT_TRUE(
            WaitUntil([&] { return !Core().Indicators().Online() || List().Items().empty(); }, 20000));
        EXPECT_FALSE(List().Items().empty()) << "the cut fell inside the file";
        server->SetDropAfterFileFrames(0);
        if (!Core().Indicators().Online())
            ASSERT_TRUE(Reconnect());
        Windows().Downloads().Restart();
        ASSERT_TRUE(WaitUntil([&] { return List().Items().empty(); }, 20000));
        EXPECT_EQ(Digest(Received("medio.bin")), Digest(Source("medio.bin")));
        EXPECT_FALSE(std::filesystem::exists(Received("medio.bin.part")));
    }
}

TEST_F(DownloadEndToEnd, PendingEntriesSurviveTheEndOfTheClient) {
    ASSERT_TRUE(ConnectAndOpenLibrary());
    Press("GRANDE");
    Press("MEDIO");
    // Ending with transfers waiting asks first; anything but Yes keeps the client.
    prompts.shown.clear();
    // close() returns false when the window refuses the close event, here because the question was
    // not answered with Yes.
    EXPECT_FALSE(Frame().close());
    EXPECT_TRUE(Frame().isVisible());
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text, LoadString(10032));
    // Destroys the client without going through close(). From here on the helpers that reach
    // through run must not be used; only the directories are still valid.
    run.reset();
    // Read back by a separate DloadListFile, so the entries come from the disk, in the order the
    // buttons were pressed.
    const auto entries = DloadListFile(directories.ClientDirectory() / "dload" / "dload.ini").Load();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "grande.bin");
    EXPECT_EQ(entries[1].name, "medio.bin");
}

} // namespace
} // namespace vnt::testing
