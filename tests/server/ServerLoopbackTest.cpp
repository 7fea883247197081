/*
 * Runs the complete server over loopback sockets and checks the path of a client: asking for the
 * certification host, certifying, opening a data connection on the port named in the answer, and
 * exchanging requests frame by frame. Apart from the last test, client and server share one
 * thread, so the server advances only inside RunOnce, which the fixture's Read and WaitFor call
 * while they wait. Further tests cover clients that stall, send too little or vanish, and the ways
 * the server's loop ends.
 */
#include "ServerLoopbackFixture.h"

#include <future>

namespace {

using namespace server_test;

// Leaves Configure alone, so the fixture's settings apply, among them 300 ms for one-shot
// connections and 500 ms for an acknowledgement.
class ServerLoopbackTest : public ServerLoopbackFixture {};

TEST_F(ServerLoopbackTest, AddressServerNamesTheCertificationHostAndCloses) {
    UniqueFd fd = Connect(m_ports.address);
    bool closed = false;
    // The client sends nothing. Asking for more bytes than the answer has makes Read go on until
    // the server closes. Sixteen bytes are enough for the longest dotted address, 15 characters,
    // and its terminating NUL.
    const std::string answer = Read(fd, 64, &closed);
    EXPECT_TRUE(closed);
    EXPECT_LE(answer.size(), 16u);
    EXPECT_EQ(answer, std::string("127.0.0.1") + '\0');
}

TEST_F(ServerLoopbackTest, CertificationAnswers) {
    struct Case {
        const char* name;
        std::string bytes;
        bool certified;
        std::string message;
    };
    // The cases share one server and depend on their order: the first registration creates the
    // user that the second finds taken, in other letter case, and that later certifies with the
    // first password.
    const Case cases[] = {
        {"demo", CertificationBytes(18, "demo", "varneta"), true, ""},
        {"wrong-password", CertificationBytes(18, "demo", "nope"), false, "Utente o password non validi"},
        {"unknown-user", CertificationBytes(18, "ghost", "varneta"), false, "Utente o password non validi"},
        {"registration", CertificationBytes(37, "nuovo", "segreta"), true, ""},
        {"registration-again", CertificationBytes(37, "NUOVO", "altra"), false,
         "Nome in uso: scegline un altro o, se sei gi\xE0 abbonato, segna \"Utente gi\xE0 certificato\" "
         "nelle Preferenze generali"},
        {"registered-user-certifies", CertificationBytes(18, "nuovo", "segreta"), true, ""},
        {"garbage", "GET / HTTP/1.1\r\nHost: x\r\n\r\n", false, "Richiesta di certificazione non valida"},
    };
    for (const Case& c : cases) {
        const std::string answer = Certify(c.bytes);
        ASSERT_EQ(answer.size(), 128u) << c.name;
        EXPECT_EQ(answer[0], '!') << c.name;
        // The second byte is 12 for a granted certification; otherwise a NUL-terminated message
        // starts at the third.
        EXPECT_EQ(answer[1] == 12, c.certified) << c.name;
        if (c.certified) {
            EXPECT_NE(std::find(m_ports.dataPorts.begin(), m_ports.dataPorts.end(), DataPortOf(answer)),
                      m_ports.dataPorts.end())
                << c.name;
        } else {
            EXPECT_EQ(std::string(answer.c_str() + 2), c.message) << c.name;
        }
    }
    const std::string demo = Certify(CertificationBytes(18, "demo", "varneta"));
    EXPECT_EQ(demo[120], 30);
    // This number is stored low byte first: 3600 is 0x0E10, so 0x10 comes before 0x0E. The data
    // port at the end of the answer is stored the other way round.
    EXPECT_EQ(static_cast<std::uint8_t>(demo[122]) | static_cast<std::uint8_t>(demo[123]) << 8, 3600);
    EXPECT_EQ(demo[124], 2);
    EXPECT_EQ(m_log.str().find("varneta"), std::string::npos) << "no password in the log";
}

TEST_F(ServerLoopbackTest, CertificationFrameInPiecesIsGathered) {
    const std::string bytes = CertificationBytes(37, "pezzi", "segreta");
    UniqueFd fd = Connect(m_ports.certification);
    // The 915 bytes go out as nine pieces of 100 and one of 15. Running the server in between
    // makes it meet an incomplete frame several times.
    for (std::size_t offset = 0; offset < bytes.size(); offset += 100) {
        Write(fd, bytes.substr(offset, 100));
        m_server.RunOnce(5);
    }
    const std::string answer = Read(fd, 128);
    ASSERT_EQ(answer.size(), 128u);
    EXPECT_EQ(answer[1], 12);
}

TEST_F(ServerLoopbackTest, IncompleteCertificationFrameIsRefusedAfterTheTimeout) {
    UniqueFd fd = Connect(m_ports.certification);
    // A frame with this code has 45 bytes (1 + 21 + 16 + 7), so 20 leave it unfinished. Once the
    // 300 ms are over, the client still gets a regular 128-byte refusal before the close.
    Write(fd, CertificationBytes(18, "demo", "varneta").substr(0, 20));
    bool closed = false;
    const std::string answer = Read(fd, 200, &closed);
    EXPECT_TRUE(closed);
    ASSERT_EQ(answer.size(), 128u);
    EXPECT_NE(answer[1], 12);
}

TEST_F(ServerLoopbackTest, DataConnectionNeedsACertificationFirst) {
    UniqueFd uncertified = Connect(m_ports.data);
    EXPECT_TRUE(ClosedByServer(uncertified));
    EXPECT_EQ(m_server.SessionCount(), 0u);
    Certify(CertificationBytes(18, "demo", "wrong"));
    UniqueFd refused = Connect(m_ports.data);
    EXPECT_TRUE(ClosedByServer(refused)) << "a refused certification lets nobody in";
}

// Two subscribers behind one address certify at once: each is named a port
// of its own, and the grant waits on that port only.
TEST_F(ServerLoopbackTest, GrantsOfOneAddressAreToldApartByTheirDataPort) {
    ASSERT_GE(m_ports.dataPorts.size(), 2u);
    const std::string demo = Certify(CertificationBytes(18, "demo", "varneta"));
    const std::string other = Certify(CertificationBytes(37, "vicino", "segreta"));
    ASSERT_NE(DataPortOf(demo), DataPortOf(other));
    UniqueFd otherSession = Connect(DataPortOf(other));
    ASSERT_TRUE(m_server.RunOnce(5));
    // The log names the user a session was opened for, which tells whose grant the connection
    // used. The demo grant must still be there for the connection made afterwards.
    EXPECT_TRUE(WaitFor([&] { return m_log.str().find(": vicino from") != std::string::npos; }));
    EXPECT_EQ(m_log.str().find(": demo from"), std::string::npos) << "the other grant stays where it was";
    UniqueFd demoSession = Connect(DataPortOf(demo));
    EXPECT_TRUE(WaitFor([&] { return m_server.SessionCount() == 2; }));
}

TEST_F(ServerLoopbackTest, EchoOverTheDataConnection) {
    UniqueFd fd = OpenDataSession();
    SendRequest(fd, wire::CommandFrames(1, "ECHO \"ciao\""));
    const auto frames = ReceiveAnswer(fd);
    // One frame returns the command and a second carries the text as a data block. Their contents
    // start after 10 and 11 header bytes.
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].Handle(), 1u);
    EXPECT_EQ(wire::Content(frames[0], 10, frames[0].HeaderLength()), "ECHO \"ciao\"\n");
    EXPECT_EQ(wire::Content(frames[1], 11, frames[1].HeaderLength()), "ciao");
    EXPECT_EQ(m_server.SessionCount(), 1u);
}

TEST_F(ServerLoopbackTest, ServerWaitsForTheAcknowledgementBeforeItsNextFrame) {
    UniqueFd fd = OpenDataSession();
    SendRequest(fd, wire::CommandFrames(1, "TESTFILE 5000 \"w.bin\""));
    ASSERT_EQ(Read(fd, 512).size(), 512u);
    // The 200 ms stay below the acknowledgement time-out of 500 ms, so the silence means the
    // server is waiting and has not dropped the client.
    EXPECT_EQ(Read(fd, 1, nullptr, 200ms), "") << "no second frame without an acknowledgement";
    Write(fd, "\x40");
    EXPECT_EQ(Read(fd, 512).size(), 512u);
}

TEST_F(ServerLoopbackTest, TestFileStreamsWithExactLength) {
    UniqueFd fd = OpenDataSession();
    SendRequest(fd, wire::CommandFrames(2, "TESTFILE 300000 \"grande.bin\""));
    const auto frames = ReceiveAnswer(fd);
    // The first frame has room for 501 bytes less the 10 of the name, so 491; later ones carry
    // 508. The remaining 299509 bytes need 590 frames after rounding up, which makes 591 in all.
    ASSERT_EQ(frames.size(), 1 + (300000 - (501 - 10) + 507) / 508);
    EXPECT_EQ(frames[0].HeaderLength(), 300000u);
    EXPECT_TRUE(frames.back().IsLast());
    // ReceiveAnswer also feeds the frames to an assembler that stores the file in this client
    // folder.
    std::ifstream file(m_directory.Path() / "client" / "grande.bin", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 300000u);
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[299999]), vntd::TestPatternByte(299999));
}

TEST_F(ServerLoopbackTest, TwoSessionsAtOnce) {
    UniqueFd first = OpenDataSession();
    UniqueFd second = OpenDataSession();
    SendRequest(first, wire::CommandFrames(1, "TESTFILE 3000 \"uno\""));
    SendRequest(second, wire::CommandFrames(1, "ECHO \"due\""));
    // The second answer is read to its end while the first session still waits for its first
    // acknowledgement, so neither holds up the other.
    const auto secondAnswer = ReceiveAnswer(second);
    ASSERT_EQ(secondAnswer.size(), 2u);
    EXPECT_EQ(wire::Content(secondAnswer[1], 11, 3), "due");
    const auto firstAnswer = ReceiveAnswer(first);
    EXPECT_EQ(firstAnswer.size(), 6u); // 498 + 4 x 508 + 470
    EXPECT_EQ(m_server.SessionCount(), 2u);
}

TEST_F(ServerLoopbackTest, ClientThatStopsAckingIsDropped) {
    UniqueFd fd = OpenDataSession();
    SendRequest(fd, wire::CommandFrames(1, "TESTFILE 5000 \"x\""));
    ASSERT_EQ(Read(fd, 512).size(), 512u);
    // Without an acknowledgement no further frame comes, so the next thing to read is the close
    // after the time-out.
    EXPECT_TRUE(ClosedByServer(fd));
    EXPECT_EQ(m_server.SessionCount(), 0u);
    EXPECT_NE(m_log.str().find("no acknowledgement"), std::string::npos);
}

TEST_F(ServerLoopbackTest, ClientThatDisconnectsMidAnswerIsForgotten) {
    {
        // Leaving this block closes the descriptor while the file is still being sent.
        UniqueFd fd = OpenDataSession();
        SendRequest(fd, wire::CommandFrames(1, "TESTFILE 5000 \"x\""));
    }
    for (int i = 0; i < 100 && m_server.SessionCount() > 0; ++i)
        m_server.RunOnce(10);
    EXPECT_EQ(m_server.SessionCount(), 0u);
}

TEST_F(ServerLoopbackTest, StopEndsTheLoop) {
    m_server.Stop();
    EXPECT_FALSE(m_server.RunOnce(0));
}

// The program's loop ends when its stop descriptor (a signalfd there) turns
// readable; the server is told to stop outright if it has not after a bound.
TEST_F(ServerLoopbackTest, RunUntilStoppedEndsWhenTheStopDescriptorIsReadable) {
    int stop[2];
    ASSERT_EQ(::pipe(stop), 0);
    const UniqueFd reading(stop[0]), writing(stop[1]);
    // From here the server runs in the other thread, so this one must not call Read or WaitFor,
    // which would run it as well.
    auto running = std::async(std::launch::async, [&] { m_server.RunUntilStopped(reading.Get()); });
    ::usleep(50000);
    ASSERT_EQ(::write(writing.Get(), "x", 1), 1);
    const bool ended = running.wait_for(5s) == std::future_status::ready;
    if (!ended)
        m_server.Stop();
    // Waits for the other thread to finish, so that the log is no longer being written when it is
    // read below.
    running.get();
    EXPECT_TRUE(ended);
    EXPECT_NE(m_log.str().find("stopping"), std::string::npos);
}

} // namespace
