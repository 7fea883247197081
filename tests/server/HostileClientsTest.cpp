// Clients that try to wear the server down: small limits make each fault show
// with a handful of connections on the loopback.
#include "ServerLoopbackFixture.h"

namespace {

using namespace server_test;

constexpr std::uint32_t OtherAddress = 0x7F000002; // 127.0.0.2

// Makes a single attempt without running the server, unlike the fixture's Read. An empty result
// means that nothing has arrived, but also covers a closed connection or an error.
std::string Received(const UniqueFd& fd) {
    char buffer[256];
    const ssize_t got = ::recv(fd.Get(), buffer, sizeof buffer, MSG_DONTWAIT);
    return got > 0 ? std::string(buffer, static_cast<std::size_t>(got)) : std::string();
}

class SlotsTest : public ServerLoopbackFixture {
protected:
    void Configure(vntd::ServerConfig& config) override {
        config.caps.data = 4;
        // The sessions all come from one address, so its cap is raised out of the way and the data
        // cap of 4 is the one reached. The 400 ms must outlast opening four sessions and turning a
        // fifth away, yet be short enough to wait out.
        config.caps.perAddress = 100;
        config.session.idleTimeout = 400ms;
    }
};

// Idle certified sessions fill the data slots; certification keeps its own,
// and the idle time-out frees the data slots for the next subscriber.
TEST_F(SlotsTest, IdleDataSessionsCannotLockNewSubscribersOut) {
    std::vector<UniqueFd> idle;
    for (int i = 0; i < 4; ++i)
        idle.push_back(OpenDataSession());
    // Connect returns once the kernel has accepted the connection, which can be before the server
    // has taken it in. Waiting for the count makes sure the four slots are really occupied.
    ASSERT_TRUE(WaitFor([&] { return m_server.SessionCount() == 4; }));

    const std::string answer = Certify(CertificationBytes(18, "demo", "varneta"));
    ASSERT_EQ(answer.size(), 128u) << "certification has slots of its own";
    EXPECT_EQ(answer[1], 12);
    // The certification succeeded and named a port, but the connection to that port finds no free
    // data slot.
    UniqueFd turnedAway = Connect(DataPortOf(answer));
    EXPECT_TRUE(ClosedByServer(turnedAway));
    EXPECT_NE(m_log.str().find("all slots of its kind are taken"), std::string::npos);

    EXPECT_TRUE(WaitFor([&] { return m_server.SessionCount() == 0; }));
    EXPECT_NE(m_log.str().find("idle for longer than the time-out"), std::string::npos);
    UniqueFd next = OpenDataSession();
    SendRequest(next, wire::CommandFrames(1, "ECHO \"dopo\""));
    EXPECT_EQ(ReceiveAnswer(next).size(), 2u);
}

class PerAddressTest : public ServerLoopbackFixture {
protected:
    void Configure(vntd::ServerConfig& config) override {
        config.caps.perAddress = 4;
        // The fixture's 300 ms would close the silent connections and free their slots before the
        // fifth is tried.
        config.oneShotTimeout = 3000ms;
    }
};

TEST_F(PerAddressTest, OneAddressCannotTakeEverySlot) {
    // The descriptors must stay in the vector, since a UniqueFd that goes away closes its
    // connection and gives the slot back.
    std::vector<UniqueFd> silent;
    for (int i = 0; i < 4; ++i)
        silent.push_back(Connect(m_ports.certification));
    m_server.RunOnce(5);
    UniqueFd fifth = Connect(m_ports.certification);
    // The request itself is valid, so the empty reply shows that the connection was closed because
    // of its address. The same request from the second address succeeds below while the four are
    // still held.
    Write(fifth, CertificationBytes(18, "demo", "varneta"));
    bool closed = false;
    EXPECT_EQ(Read(fifth, 128, &closed), "");
    EXPECT_TRUE(closed);
    EXPECT_NE(m_log.str().find("too many connections from that address"), std::string::npos);

    UniqueFd elsewhere = Connect(m_ports.certification, OtherAddress);
    Write(elsewhere, CertificationBytes(18, "demo", "varneta"));
    const std::string answer = Read(elsewhere, 128);
    ASSERT_EQ(answer.size(), 128u);
    EXPECT_EQ(answer[1], 12);
}

class MemoryTest : public ServerLoopbackFixture {
protected:
    void Configure(vntd::ServerConfig& config) override {
        // Two unfinished requests of about 4000 bytes pass the 6000 together, though neither does
        // alone. The cap per session is set to 1 MiB so that it cannot be the one that trips.
        config.maxHeldBytes = 6000;
        config.session.maxHeldBytes = 1u << 20;
    }
    // Sends all but the last frame of a long request: it stays unfinished.
    void SendUnfinished(const UniqueFd& fd, unsigned handle, std::size_t size) {
        auto frames = wire::CommandFrames(handle, "ECHO \"" + std::string(size, 'm') + "\"");
        frames.pop_back();
        SendRequest(fd, frames);
    }
};

TEST_F(MemoryTest, TheSessionThatTakesTheServerOverItsMemoryCapIsDropped) {
    UniqueFd first = OpenDataSession();
    UniqueFd second = OpenDataSession();
    // Handle, length and letter must match those at the end of the test, where the same request is
    // built again and only its last frame is sent.
    SendUnfinished(first, 1, 4000);
    ASSERT_TRUE(WaitFor([&] { return m_server.HeldBytes() > 3000; }));
    auto frames = wire::CommandFrames(1, "ECHO \"" + std::string(4000, 'n') + "\"");
    frames.pop_back();
    // SendRequest would insist on an acknowledgement for each frame, which a dropped session
    // cannot give. Write does not run the server, so the frames are queued in the socket before
    // the server reads them.
    for (const auto& frame : frames)
        Write(second, wire::Bytes(frame));
    EXPECT_TRUE(ClosedByServer(second));
    EXPECT_NE(m_log.str().find("unfinished requests hold more than 6000 bytes"), std::string::npos);
    // The session that crossed the cap goes, not the one that already held the most.
    EXPECT_EQ(m_server.SessionCount(), 1u);
    EXPECT_LE(m_server.HeldBytes(), 6000u);
    // The first session finishes its request as if nothing happened.
    SendRequest(first, {wire::CommandFrames(1, "ECHO \"" + std::string(4000, 'm') + "\"").back()});
    const auto answer = ReceiveAnswer(first);
    ASSERT_FALSE(answer.empty());
    EXPECT_TRUE(answer.back().IsLast());
}

class BackoffTest : public ServerLoopbackFixture {
protected:
    void Configure(vntd::ServerConfig& config) override {
        config.oneShotTimeout = 3000ms;
        // Two failures are free, the third waits 300 ms and the next would wait 600 ms. For a user
        // name the wait stops growing at 400 ms, while for an address it can reach 20 s.
        config.backoff.freeFailures = 2;
        config.backoff.firstDelay = 300ms;
        config.backoff.userCeiling = 400ms;
        config.backoff.addressCeiling = 20s;
    }
    // The answer and how long it took.
    std::pair<std::string, std::chrono::milliseconds> TimedCertify(std::string_view bytes,
                                                                   std::uint32_t from = INADDR_LOOPBACK) {
        const auto start = std::chrono::steady_clock::now();
        UniqueFd fd = Connect(m_ports.certification, from);
        Write(fd, bytes);
        std::string answer = Read(fd, 128, nullptr, 5000ms);
        return {answer, std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - start)};
    }
};

TEST_F(BackoffTest, FailuresSlowTheAddressDownButLockNoSubscriberOut) {
    for (int i = 0; i < 2; ++i)
        EXPECT_LT(TimedCertify(CertificationBytes(18, "demo", "sbagliata")).second, 250ms)
            << "free failure " << i;
    const auto [third, delay] = TimedCertify(CertificationBytes(18, "demo", "sbagliata"));
    const auto thirdFailed = std::chrono::steady_clock::now();
    // A delayed refusal is still a full 128-byte answer; it only comes later.
    EXPECT_EQ(third.size(), 128u);
    EXPECT_GE(delay, 280ms) << "the third failure waits";
    EXPECT_NE(m_log.str().find("held back"), std::string::npos);

    // The real subscriber, from elsewhere, waits at most the user's low ceiling.
    const auto [real, realDelay] = TimedCertify(CertificationBytes(18, "demo", "varneta"), OtherAddress);
    ASSERT_EQ(real.size(), 128u);
    EXPECT_EQ(real[1], 12);
    EXPECT_LT(realDelay, 3000ms);

    // The guessing address stays slowed down whatever name it tries.
    const auto guess = TimedCertify(CertificationBytes(18, "altro", "x")).first;
    EXPECT_EQ(guess.size(), 128u);
    EXPECT_GE(std::chrono::steady_clock::now() - thirdFailed, 580ms) << "the delay doubled after the third";
}

TEST_F(BackoffTest, ASuccessClearsTheFailures) {
    for (int i = 0; i < 2; ++i)
        TimedCertify(CertificationBytes(18, "demo", "sbagliata"));
    EXPECT_EQ(TimedCertify(CertificationBytes(18, "demo", "varneta")).first[1], 12);
    // Without the clearing this would be the third failure and wait 300 ms.
    EXPECT_LT(TimedCertify(CertificationBytes(18, "demo", "sbagliata")).second, 250ms);
}

class SlowHashTest : public ServerLoopbackFixture {
protected:
    void Configure(vntd::ServerConfig& config) override {
        // The connection has to stay open while its password is hashed, which at a million
        // iterations can take far longer than the fixture's 300 ms.
        config.oneShotTimeout = 20000ms;
        config.store.hashIterations = 1'000'000;
        config.hashThreads = 1;
    }
};

// A certification being hashed never holds up a session in progress.
TEST_F(SlowHashTest, ASessionIsAnsweredWhileAnotherCertificationIsHashed) {
    UniqueFd session = OpenDataSession();
    ASSERT_TRUE(WaitFor([&] { return m_server.SessionCount() == 1; }, 20000ms));
    UniqueFd certification = Connect(m_ports.certification);
    Write(certification, CertificationBytes(37, "lento", "segreta"));
    // Gives the server a turn to take up the certification before the echo request arrives.
    m_server.RunOnce(5);
    SendRequest(session, wire::CommandFrames(1, "ECHO \"subito\""));
    const auto answer = ReceiveAnswer(session);
    ASSERT_EQ(answer.size(), 2u);
    // Read would run the server and wait for the answer; Received only looks at what is there now.
    // The final check then shows that the certification does complete.
    EXPECT_EQ(Received(certification), "") << "the hash is still running";
    EXPECT_EQ(Read(certification, 128, nullptr, 20000ms).size(), 128u);
}

} // namespace
