// The client core against a service that breaks every rule of the data link
// it can. For each scenario: the client survives within a bounded number of
// turns, writes nothing outside its own and the Windows folder, holds a
// bounded amount of memory, and the next connection to a good service works.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "HostileFixture.h"

namespace vnt::test {
namespace {

struct Scenario {
    // Becomes the name of the test, so it must be unique and free of blanks and punctuation.
    const char* name;
    // A plain function pointer: a scenario keeps no state of its own and works on the fixture it
    // is given.
    void (*play)(HostileFixture&);
};

// Content of a handle-0 command packet of one frame.
std::string Command(std::string_view text) {
    return PacketWire(0, OFrame::Command, text, static_cast<std::uint32_t>(text.size()));
}
// The declared length is the true one here, so just the name is hostile. It is passed as a view,
// which lets names with zero bytes through whole.
std::string File(std::string_view name, std::string_view content = "contenuto") {
    return PacketWire(0, OFrame::File, content, static_cast<std::uint32_t>(content.size()), name);
}
// Works in two stages: up to 40000 turns until the bytes have left the service, then some more
// turns in which the client deals with what it has read. Both are bounded, so a client that hangs
// fails the test instead of blocking it.
void SendAndPlay(HostileFixture& f, const std::string& bytes, int turns = 400) {
    f.hostile.Send(bytes);
    EXPECT_TRUE(f.Play([&] { return f.hostile.AllSent(); }, 40000)) << "the client stopped reading";
    f.PlayFor(turns);
}
std::string Received(HostileFixture& f, const char* name) {
    return ReadFile(f.peer.directories.ClientPath(std::string("\\DLOAD\\") + name));
}
// A failed connection is reported as a test failure here, so a scenario that gets false just
// returns.
bool Connected(HostileFixture& f) {
    EXPECT_TRUE(f.ConnectToHostile());
    return f.hostile.DataConnected();
}

void ParentParts(HostileFixture& f) {
    if (!Connected(f))
        return;
    // Both kinds of separator are tried. The first two names come down to evil.txt with the same
    // content, so the check below holds whichever was written last. The names ".." and "." have no
    // file to look for and are covered by the folder checks of the test itself.
    SendAndPlay(f, File("..\\..\\outside\\evil.txt") + File("../../outside/evil.txt") +
                       File("DLOAD\\..\\..\\..\\outside\\x") + File("..") + File("."));
    // Only the last part of the name is kept, in the download folder.
    EXPECT_EQ(Received(f, "evil.txt"), "contenuto");
    EXPECT_EQ(Received(f, "x"), "contenuto");
}
void AbsolutePaths(HostileFixture& f) {
    if (!Connected(f))
        return;
    // A path that really exists on this machine, inside the test's root, so a client that followed
    // it would leave a file where the test looks for one.
    const std::string outside = (f.peer.Root() / "outside" / "abs.txt").string();
    SendAndPlay(f, File(outside) + File("C:\\WINDOWS\\SYSTEM\\evil.dll") + File("\\\\server\\share\\x") +
                       File("/etc/vnt-hostile"));
    EXPECT_EQ(Received(f, "abs.txt"), "contenuto");
    EXPECT_EQ(Received(f, "evil.dll"), "contenuto");
}
void DeviceNames(HostileFixture& f) {
    if (!Connected(f))
        return;
    // Names that Windows keeps for devices, plain, with an extension and with a colon. Nothing is
    // checked here; the test itself checks that the client goes on and stays in its folders.
    SendAndPlay(f, File("CON") + File("NUL.txt") + File("COM1") + File("LPT1.bin") + File("aux:"));
}
void ControlBytes(HostileFixture& f) {
    if (!Connected(f))
        return;
    // The first literal is split because the b would otherwise be read as another hex digit of the
    // escape. The length of 10 keeps the part after the zero byte of "nul\0lo.txt".
    SendAndPlay(f, File(std::string("a\x01"
                                    "b.txt")) +
                       File("riga\nnuova") + File(std::string("\x1b[2J", 4)) +
                       File(std::string("nul\0lo.txt", 10)) + File(""));
    // With the error code a download folder that does not exist gives an empty loop instead of an
    // exception.
    std::error_code none;
    for (const auto& entry : std::filesystem::directory_iterator(f.peer.ClientDir() / "DLOAD", none))
        for (const char c : entry.path().filename().string())
            EXPECT_GE(static_cast<unsigned char>(c), 0x20) << entry.path();
}
// Sends and waits until the client has acknowledged every frame.
void SendAndAwaitAcknowledgements(HostileFixture& f, const std::string& bytes) {
    // Counts one acknowledgement for each frame on top of those already received, so it must be
    // taken before sending. The bytes must be whole frames, or the division drops the rest.
    const std::size_t expected = f.hostile.AcknowledgementsFromClient() + bytes.size() / OFrame::Size;
    f.hostile.Send(bytes);
    EXPECT_TRUE(f.Play([&] { return f.hostile.AcknowledgementsFromClient() >= expected; }, 200000))
        << f.hostile.AcknowledgementsFromClient() << " of " << expected;
}
// A command packet under handle that claims 4 GiB, with frames of content
// after its header, never marked last.
std::string EndlessCommand(unsigned handle, std::uint32_t frames) {
    std::string flood;
    OFrame header(handle, 0, 0, OFrame::Command, 1, 4);
    // The largest length 32 bits can hold, one byte short of 4 GiB. It is just a claim: what
    // arrives depends on the count of frames.
    header.SetLength(0xFFFFFFFF);
    flood.append(header.GetWireImage().begin(), header.GetWireImage().end());
    // Numbers go on from 1 because the header frame is number 0.
    for (std::uint32_t number = 1; number <= frames; ++number) {
        OFrame piece(handle, 0, number, OFrame::Command, 1, 4);
        std::memset(piece.FreeArea(), 'x', piece.GetCapacity());
        flood.append(piece.GetWireImage().begin(), piece.GetWireImage().end());
    }
    return flood;
}
// About 17 MB arrive, more than a packet may hold.
void FourGigabyteCommand(HostileFixture& f) {
    if (!Connected(f))
        return;
    // The client goes on acknowledging frames past the bound and keeps the connection; the packet
    // just takes up no more memory.
    SendAndAwaitAcknowledgements(f, EndlessCommand(0, 34000));
    EXPECT_TRUE(f.channel->IsConnected());
    EXPECT_TRUE(f.frame.commands.empty()) << "a packet never marked last is never complete";
}
// Packets just under their own bound on five entries at once: together past
// what the table may hold.
void EveryEntryFilled(HostileFixture& f) {
    if (!Connected(f))
        return;
    // At about 500 bytes a frame, 32000 frames make some 16 MB, just below the 16 MiB a packet may
    // hold. Five of them come to about 80 MB, more than the 64 MiB allowed for the table.
    for (unsigned handle = 0; handle < 5; ++handle)
        SendAndAwaitAcknowledgements(f, EndlessCommand(handle, 32000));
    // Shows that the run really came near the total of 64 MiB; without it a client that kept
    // nothing would pass as well. The upper bound is checked by the test itself.
    EXPECT_GT(f.maxHeldContent, 48u << 20) << "three entries filled up";
    EXPECT_TRUE(f.channel->IsConnected());
}
void FourGigabyteFile(HostileFixture& f) {
    if (!Connected(f))
        return;
    // The packet claims 4 GiB but is built from 600000 bytes, of which the first 1100 whole frames
    // are sent. The connection then closes in the middle of the file.
    SendAndPlay(f, PacketWire(0, OFrame::File, std::string(600000, 'y'), 0xFFFFFFFF, "enorme.bin")
                       .substr(0, 1100 * OFrame::Size));
    f.hostile.CloseData();
    f.PlayFor(200);
    // A cut file stays partial and is never taken for the whole one.
    EXPECT_FALSE(std::filesystem::exists(f.peer.directories.ClientPath("\\DLOAD\\enorme.bin")));
}
void UnknownHandles(HostileFixture& f) {
    if (!Connected(f))
        return;
    std::string frames;
    for (unsigned handle = 1; handle < 16; ++handle) {
        frames += PacketWire(handle, OFrame::Command, "RISPOSTA", 8);
        // A lone data frame with number 77, for which no packet was opened under this handle.
        OFrame middle(handle, 3, 77, OFrame::Data, 2, 4);
        frames.append(middle.GetWireImage().begin(), middle.GetWireImage().end());
    }
    SendAndPlay(f, frames);
    // A free entry takes an exchange the server starts, as entry 0 does.
    EXPECT_EQ(f.frame.commands.size(), 15u);
    EXPECT_TRUE(f.channel->IsConnected());
}
// Answers under the handle of a request while it is still being sent.
void BusyHandle(HostileFixture& f) {
    // Set before connecting, so that the request below cannot finish: its 2000 bytes need several
    // frames, and those after the first wait for acknowledgements.
    f.hostile.acknowledgeClient = false;
    if (!Connected(f))
        return;
    const int handle = f.SubmitCommand("ECHO \"" + std::string(2000, 'q') + "\"");
    ASSERT_GE(handle, 1);
    // The request must be under way, or the answers would not meet a busy handle.
    f.Play([&] { return f.hostile.FramesFromClient() >= 1; });
    const auto h = static_cast<unsigned>(handle);
    // A short command, one that spans several frames and a file all arrive under the handle that
    // is still sending.
    SendAndPlay(f, PacketWire(h, OFrame::Command, "FUORI TEMPO", 11) +
                       PacketWire(h, OFrame::Command, std::string(3000, 'z'), 3000) +
                       PacketWire(h, OFrame::File, "abc", 3, "dentro.bin"));
    f.hostile.acknowledgeClient = true;
    // The byte 0x40 is an acknowledgement. Eight of them make up for those held back, so the
    // request can go on after the disturbance.
    f.hostile.Send(std::string(8, '\x40'));
    f.PlayFor(400);
}
void UnknownPacketTypes(HostileFixture& f) {
    if (!Connected(f))
        return;
    const int handle = f.SubmitCommand("ECHO \"tipi\"");
    f.Play([&] { return f.hostile.FramesFromClient() >= 1; });
    std::string frames;
    // Each type is tried on handle 0, where the server starts an exchange, and on the handle of an
    // open request, where an answer is expected.
    for (unsigned type : {0u, 5u, 6u, 9u, 15u}) {
        frames += PacketWire(0, type, "SCONOSCIUTO", 11);
        frames += PacketWire(static_cast<unsigned>(handle), type, "SCONOSCIUTO", 11, {}, 0, 3);
    }
    SendAndPlay(f, frames);
}
void Garbage513(HostileFixture& f) {
    if (!Connected(f))
        return;
    // The fixed seed gives the same bytes on each run, as the standard lays down the output of
    // this generator, so a failure can be repeated.
    std::mt19937 random(513);
    std::string garbage(513, '\0');
    for (char& c : garbage)
        c = static_cast<char>(random());
    const int handle = f.SubmitCommand("ECHO \"dopo\"");
    f.Play([&] { return f.hostile.FramesFromClient() >= 1; });
    (void)handle;
    SendAndPlay(f, garbage + garbage + std::string(513, '\xFF'));
}
void FloodWithoutAcknowledgement(HostileFixture& f) {
    if (!Connected(f))
        return;
    std::string flood;
    for (int i = 0; i < 5000; ++i)
        flood += Command("NOTA " + std::to_string(i));
    // The 5000 commands go out in one piece, without waiting for an answer between frames. The
    // client has to acknowledge each of them and stay connected.
    SendAndAwaitAcknowledgements(f, flood);
    EXPECT_TRUE(f.channel->IsConnected());
}
void AcknowledgementsWithoutFrames(HostileFixture& f) {
    f.hostile.acknowledgeClient = false;
    if (!Connected(f))
        return;
    // These acknowledgements arrive before the client has submitted a request, so there is nothing
    // they could belong to.
    SendAndPlay(f, std::string(1000, '\x40'));
    const int handle = f.SubmitCommand("ECHO \"" + std::string(3000, 'k') + "\"");
    ASSERT_GE(handle, 1);
    // One acknowledgement for a frame, then a hundred for none.
    f.Play([&] { return f.hostile.FramesFromClient() >= 1; });
    SendAndPlay(f, std::string(100, '\x40'));
}
void StallInsideAFrame(HostileFixture& f) {
    if (!Connected(f))
        return;
    f.SubmitCommand("ECHO \"attesa\"");
    f.Play([&] { return f.hostile.FramesFromClient() >= 1; });
    // 300 bytes of a single frame, then silence for 1500 turns, well over the usual 400, with a
    // request waiting for its answer.
    SendAndPlay(f, Command("RISPOSTA").substr(0, 300), 1500);
}
void AddressServerCloses(HostileFixture& f) {
    // The fault has to be chosen before connecting, because it happens during the connection
    // itself. Here and in the next three scenarios the attempt must end as a failure, not as a
    // wait without end.
    f.hostile.addressStep = HostileService::AddressStep::CloseAtOnce;
    EXPECT_FALSE(f.ConnectToHostile());
}
void AddressServerSendsGarbage(HostileFixture& f) {
    f.hostile.addressStep = HostileService::AddressStep::Garbage;
    EXPECT_FALSE(f.ConnectToHostile());
}
void CertificationCloses(HostileFixture& f) {
    f.hostile.certificationStep = HostileService::CertificationStep::CloseAtOnce;
    EXPECT_FALSE(f.ConnectToHostile());
}
void CertificationHalfAnswer(HostileFixture& f) {
    f.hostile.certificationStep = HostileService::CertificationStep::HalfAnswer;
    EXPECT_FALSE(f.ConnectToHostile());
}
void DataClosesAtOnce(HostileFixture& f) {
    // The result is not looked at, since the scenario is about the close that follows at once.
    f.ConnectToHostile();
    f.hostile.CloseData();
    f.PlayFor(200);
    EXPECT_FALSE(f.channel->IsConnected());
}
void DataClosesInsideAFrame(HostileFixture& f) {
    if (!Connected(f))
        return;
    f.SubmitCommand("ECHO \"chiusura\"");
    f.Play([&] { return f.hostile.FramesFromClient() >= 1; });
    f.hostile.Send(Command("RISPOSTA").substr(0, 100));
    // Gives the client time to read the 100 bytes, so the close finds it holding part of a frame.
    f.PlayFor(50);
    f.hostile.CloseData();
    f.PlayFor(200);
    EXPECT_FALSE(f.channel->IsConnected());
}
void DataClosesInsideAPacket(HostileFixture& f) {
    if (!Connected(f))
        return;
    const int handle = f.SubmitCommand("ECHO \"pacchetto\"");
    f.Play([&] { return f.hostile.FramesFromClient() >= 1; });
    // Unlike the scenario before, the frames are whole but the packet is not: four of them carry
    // about 2000 of the 5000 bytes declared.
    SendAndPlay(f,
                PacketWire(static_cast<unsigned>(handle), OFrame::Command, std::string(5000, 'p'), 5000)
                    .substr(0, 4 * OFrame::Size),
                50);
    f.hostile.CloseData();
    f.PlayFor(200);
    EXPECT_FALSE(f.channel->IsConnected());
}
void DataClosesWhileTheClientSends(HostileFixture& f) {
    // Without acknowledgements the client still has most of its 4000 bytes to send when the
    // connection closes.
    f.hostile.acknowledgeClient = false;
    if (!Connected(f))
        return;
    f.SubmitCommand("ECHO \"" + std::string(4000, 's') + "\"");
    f.Play([&] { return f.hostile.FramesFromClient() >= 1; });
    f.hostile.CloseData();
    f.PlayFor(200);
    EXPECT_FALSE(f.channel->IsConnected());
}

// A scenario runs just when it is listed here; the function alone is not enough.
const Scenario Scenarios[] = {
    {"FileNamesWithParentParts", ParentParts},
    {"AbsoluteFileNames", AbsolutePaths},
    {"DeviceFileNames", DeviceNames},
    {"FileNamesWithControlBytes", ControlBytes},
    {"CommandPacketDeclaring4GiB", FourGigabyteCommand},
    {"CommandPacketsFillingEveryEntry", EveryEntryFilled},
    {"FilePacketDeclaring4GiB", FourGigabyteFile},
    {"FramesUnderUnknownHandles", UnknownHandles},
    {"FramesUnderABusyHandle", BusyHandle},
    {"UnknownPacketTypes", UnknownPacketTypes},
    {"Garbage513Bytes", Garbage513},
    {"FloodOfFramesWithoutAcknowledgement", FloodWithoutAcknowledgement},
    {"AcknowledgementsWithoutFrames", AcknowledgementsWithoutFrames},
    {"StallInsideAFrame", StallInsideAFrame},
    {"AddressServerCloses", AddressServerCloses},
    {"AddressServerSendsGarbage", AddressServerSendsGarbage},
    {"CertificationServerCloses", CertificationCloses},
    {"CertificationHalfAnswer", CertificationHalfAnswer},
    {"DataConnectionClosesAtOnce", DataClosesAtOnce},
    {"DataConnectionClosesInsideAFrame", DataClosesInsideAFrame},
    {"DataConnectionClosesInsideAPacket", DataClosesInsideAPacket},
    {"DataConnectionClosesWhileTheClientSends", DataClosesWhileTheClientSends},
};

// Received command and data content the request table may hold: 16 MiB a
// packet, 64 MiB in all. What stays resident after the session also counts
// the slack of buffers grown by doubling and memory the allocator keeps.
constexpr std::size_t HeldContentBound = 64u << 20;
constexpr std::size_t ResidentGrowthBound = 3 * HeldContentBound + vnt::test::SanitizerQuarantine;

class HostileCoreTest : public HostileFixture, public ::testing::WithParamInterface<Scenario> {};

TEST_P(HostileCoreTest, ClientSurvivesStaysInItsFoldersAndRecovers) {
    // Without a running service there is nothing to test, so the test stops here.
    ASSERT_TRUE(started.ok) << started.error;
    const std::filesystem::path root = peer.Root();
    const FileTree before = SnapshotTree(root);
    const std::size_t residentBefore = ResidentBytes();

    // A failed ASSERT inside a scenario leaves just that function; the checks below still run.
    GetParam().play(*this);
    // The client leaves first, then the service closes, and a few turns let both finish before
    // memory and files are looked at.
    channel->Disconnect();
    hostile.CloseAll();
    PlayFor(20);

    // Taken before the second snapshot of the folders, whose own memory would otherwise count as
    // growth.
    const std::size_t residentAfter = ResidentBytes();
    EXPECT_LE(maxHeldContent, HeldContentBound);
    std::printf("[ hostile  ] %s: %zu frames, %zu acknowledgements from the client; held at most %zu KiB; "
                "resident %+ld KiB\n",
                GetParam().name, hostile.FramesFromClient(), hostile.AcknowledgementsFromClient(),
                maxHeldContent / 1024,
                (static_cast<long>(residentAfter) - static_cast<long>(residentBefore)) / 1024);
    // The bound is added to the earlier value instead of subtracting the two, because memory may
    // have shrunk and the unsigned difference would wrap.
    EXPECT_LT(residentAfter, residentBefore + ResidentGrowthBound)
        << "grew by " << (residentAfter - residentBefore) / 1024 << " KiB";
    // Compares with the snapshot taken before the scenario, so files that were there from the
    // start and did not change are not reported.
    for (const std::filesystem::path& changed : ChangedPaths(before, SnapshotTree(root))) {
        const std::string relative = changed.lexically_relative(root).generic_string();
        EXPECT_TRUE(relative.rfind("client", 0) == 0 || relative.rfind("windows", 0) == 0) << relative;
    }
    // The folder is the target of the parent and absolute paths above, so a file in it means that
    // a name was followed out of the client's folders.
    EXPECT_TRUE(std::filesystem::is_empty(root / "outside"));
    EXPECT_FALSE(std::filesystem::exists("/etc/vnt-hostile"));
    // Comes last, so that the traffic of the good connection counts neither in the memory nor in
    // the changed files.
    ExpectRecovery();
}

INSTANTIATE_TEST_SUITE_P(Scenarios, HostileCoreTest, ::testing::ValuesIn(Scenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) { return info.param.name; });

} // namespace
} // namespace vnt::test
