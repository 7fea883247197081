#include "core/Server.h"

#include "support/TempDirectory.h"
#include "WireHelpers.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <netinet/in.h>
#include <sstream>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using vntd::UniqueFd;

// Drives the server in this thread while a plain blocking client talks to it:
// every wait pumps RunOnce and gives up after a bound.
class ServerLoopbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        vntd::ServerConfig config;
        config.dataDirectory = m_directory.Path();
        config.addressPort = 0;
        config.certificationPort = 0;
        config.dataPort = 0;
        config.oneShotTimeout = 300ms;
        config.store.hashIterations = 10;
        config.session.ackTimeout = 500ms;
        config.log = &m_log;
        const auto started = m_server.Start(config);
        ASSERT_TRUE(started.ok) << started.error;
        m_ports = started.ports;
    }

    UniqueFd Connect(std::uint16_t port) {
        UniqueFd fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::connect(fd.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        return fd;
    }
    void Write(const UniqueFd& fd, std::string_view bytes) {
        ASSERT_EQ(::send(fd.Get(), bytes.data(), bytes.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(bytes.size()));
    }
    // Reads until count bytes arrived, the peer closed, or the bound ran out.
    std::string Read(const UniqueFd& fd, std::size_t count, bool* closed = nullptr,
                     std::chrono::milliseconds bound = 3000ms) {
        std::string bytes;
        const auto until = std::chrono::steady_clock::now() + bound;
        while (bytes.size() < count && std::chrono::steady_clock::now() < until) {
            m_server.RunOnce(5);
            char buffer[4096];
            const ssize_t got =
                ::recv(fd.Get(), buffer, std::min(sizeof buffer, count - bytes.size()), MSG_DONTWAIT);
            if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
                if (closed)
                    *closed = true;
                break;
            }
            if (got > 0)
                bytes.append(buffer, static_cast<std::size_t>(got));
        }
        return bytes;
    }
    bool ClosedByServer(const UniqueFd& fd) {
        bool closed = false;
        Read(fd, 1, &closed);
        return closed;
    }

    static std::string Field(std::string_view text, std::size_t width) {
        std::string field(width, '\0');
        std::memcpy(field.data(), text.data(), std::min(text.size(), width - 1));
        return field;
    }
    static std::string CertificationBytes(std::uint8_t code, std::string_view user,
                                          std::string_view password) {
        std::string bytes = std::string(1, static_cast<char>(code)) + Field(user, 21) + Field(password, 16) +
                            Field("2.10a", 7);
        if (code == 37)
            bytes.resize(915, '\0');
        return bytes;
    }
    std::string Certify(std::string_view bytes) {
        UniqueFd fd = Connect(m_ports.certification);
        Write(fd, bytes);
        return Read(fd, 200);
    }
    // Certifies demo and opens its data connection.
    UniqueFd OpenDataSession() {
        const std::string answer = Certify(CertificationBytes(18, "demo", "varneta"));
        EXPECT_EQ(answer.size(), 128u);
        return Connect(m_ports.data);
    }
    // Sends a request frame by frame, each after the server's acknowledgement.
    void SendRequest(const UniqueFd& fd, const std::vector<vnt::OFrame>& frames) {
        for (const auto& frame : frames) {
            Write(fd, wire::Bytes(frame));
            ASSERT_EQ(Read(fd, 1), "\x40");
        }
    }
    std::vector<vnt::OFrame> ReceiveAnswer(const UniqueFd& fd, std::size_t bound = 10000) {
        std::vector<vnt::OFrame> frames;
        vntd::IncomingRequest assembler;
        vntd::ReceiveLimits limits;
        limits.uploadDirectory = m_directory.Path() / "client";
        while (frames.size() < bound) {
            const std::string bytes = Read(fd, vnt::OFrame::Size);
            if (bytes.size() != vnt::OFrame::Size)
                break;
            frames.push_back(wire::FrameOf(bytes));
            Write(fd, "\x40");
            if (assembler.AddFrame(frames.back(), limits) == vntd::IncomingRequest::Outcome::Complete)
                break;
        }
        return frames;
    }

    vnt::test::TempDirectory m_directory;
    std::ostringstream m_log;
    vntd::Server m_server;
    vntd::BoundPorts m_ports;
};

TEST_F(ServerLoopbackTest, AddressServerNamesTheCertificationHostAndCloses) {
    UniqueFd fd = Connect(m_ports.address);
    bool closed = false;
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
    const Case cases[] = {
        {"demo", CertificationBytes(18, "demo", "varneta"), true, ""},
        {"wrong-password", CertificationBytes(18, "demo", "nope"), false, "Utente o password non validi"},
        {"unknown-user", CertificationBytes(18, "ghost", "varneta"), false, "Utente o password non validi"},
        {"registration", CertificationBytes(37, "nuovo", "segreta"), true, ""},
        {"registration-again", CertificationBytes(37, "NUOVO", "altra"), false,
         "Il nome utente scelto \xE8 gi\xE0 in uso: scegline un altro"},
        {"registered-user-certifies", CertificationBytes(18, "nuovo", "segreta"), true, ""},
        {"garbage", "GET / HTTP/1.1\r\nHost: x\r\n\r\n", false, "Richiesta di certificazione non valida"},
    };
    for (const Case& c : cases) {
        const std::string answer = Certify(c.bytes);
        ASSERT_EQ(answer.size(), 128u) << c.name;
        EXPECT_EQ(answer[0], '!') << c.name;
        EXPECT_EQ(answer[1] == 12, c.certified) << c.name;
        if (c.certified) {
            EXPECT_EQ(static_cast<std::uint8_t>(answer[126]) << 8 | static_cast<std::uint8_t>(answer[127]),
                      m_ports.data)
                << c.name;
        } else {
            EXPECT_EQ(std::string(answer.c_str() + 2), c.message) << c.name;
        }
    }
    const std::string demo = Certify(CertificationBytes(18, "demo", "varneta"));
    EXPECT_EQ(demo[120], 30);
    EXPECT_EQ(static_cast<std::uint8_t>(demo[122]) | static_cast<std::uint8_t>(demo[123]) << 8, 3600);
    EXPECT_EQ(demo[124], 2);
    EXPECT_EQ(m_log.str().find("varneta"), std::string::npos) << "no password in the log";
}

TEST_F(ServerLoopbackTest, CertificationFrameInPiecesIsGathered) {
    const std::string bytes = CertificationBytes(37, "pezzi", "segreta");
    UniqueFd fd = Connect(m_ports.certification);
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

TEST_F(ServerLoopbackTest, EchoOverTheDataConnection) {
    UniqueFd fd = OpenDataSession();
    SendRequest(fd, wire::CommandFrames(1, "ECHO \"ciao\""));
    const auto frames = ReceiveAnswer(fd);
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
    EXPECT_EQ(Read(fd, 1, nullptr, 200ms), "") << "no second frame without an acknowledgement";
    Write(fd, "\x40");
    EXPECT_EQ(Read(fd, 512).size(), 512u);
}

TEST_F(ServerLoopbackTest, TestFileStreamsWithExactLength) {
    UniqueFd fd = OpenDataSession();
    SendRequest(fd, wire::CommandFrames(2, "TESTFILE 300000 \"grande.bin\""));
    const auto frames = ReceiveAnswer(fd);
    ASSERT_EQ(frames.size(), 1 + (300000 - (501 - 10) + 507) / 508);
    EXPECT_EQ(frames[0].HeaderLength(), 300000u);
    EXPECT_TRUE(frames.back().IsLast());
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
    EXPECT_TRUE(ClosedByServer(fd));
    EXPECT_EQ(m_server.SessionCount(), 0u);
    EXPECT_NE(m_log.str().find("no acknowledgement"), std::string::npos);
}

TEST_F(ServerLoopbackTest, ClientThatDisconnectsMidAnswerIsForgotten) {
    {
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

} // namespace
