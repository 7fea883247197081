#pragma once

#include "core/CertificationDesk.h"
#include "core/CertificationGrants.h"
#include "core/CommandDispatcher.h"
#include "core/ContentStore.h"
#include "core/DownloadLibrary.h"
#include "core/DataSession.h"
#include "core/Socket.h"
#include "core/UserStore.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace vntd {

struct ServerConfig {
    std::filesystem::path dataDirectory;
    std::string host = "127.0.0.1";
    std::uint16_t addressPort = 778;
    std::uint16_t certificationPort = 789;
    std::uint16_t dataPort = 7900;
    // What the address server names; empty: the local address the client reached.
    std::string announcedAddress;
    std::chrono::milliseconds oneShotTimeout{10000};
    std::chrono::seconds grantLifetime{60};
    std::size_t maxConnections = 256;
    StoreOptions store;
    SessionLimits session;
    // Diagnostics; none: quiet.
    std::ostream* log = nullptr;
};

struct BoundPorts {
    std::uint16_t address = 0;
    std::uint16_t certification = 0;
    std::uint16_t data = 0;
};

struct StartResult {
    bool ok = false;
    BoundPorts ports;
    std::string error;
};

// The service's three hosts in one poll loop on one thread: the address
// server names the certification server, the certification server answers
// one frame, the data server runs one DataSession per connection. Tests pump
// it with RunOnce; the program calls RunUntilStopped.
class Server {
public:
    using Clock = std::chrono::steady_clock;

    Server();
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    StartResult Start(const ServerConfig& config);
    // One round of waiting (at most timeoutMs) and handling; false once stopped.
    bool RunOnce(int timeoutMs);
    // Runs until Stop or until stopFd (a signalfd, or -1) becomes readable.
    void RunUntilStopped(int stopFd);
    void Stop() { m_stopped = true; }

    CommandDispatcher& Dispatcher() { return m_dispatcher; }
    UserStore& Users() { return m_users; }
    ContentStore& Content() { return m_content; }
    std::size_t SessionCount() const;
    // Test option for the data connections opened from now on (0: never drop).
    void SetDropAfterFileFrames(std::size_t frames) { m_config.session.dropAfterFileFrames = frames; }

private:
    struct Connection;

    void AcceptAll(int listener, int kind, Clock::time_point now);
    void OnReadable(Connection& connection, Clock::time_point now);
    void OnWritable(Connection& connection, Clock::time_point now);
    void CheckDeadline(Connection& connection, Clock::time_point now);
    void FinishCertification(Connection& connection, Clock::time_point now);
    std::ostream& Log() { return m_config.log ? *m_config.log : m_quiet; }

    ServerConfig m_config;
    std::ostream m_quiet{nullptr};
    UserStore m_users;
    ContentStore m_content;
    DownloadLibrary m_downloads;
    CommandDispatcher m_dispatcher;
    std::unique_ptr<CertificationDesk> m_desk;
    std::unique_ptr<CertificationGrants> m_grants;
    UniqueFd m_addressListener, m_certificationListener, m_dataListener;
    std::vector<std::unique_ptr<Connection>> m_connections;
    unsigned m_nextSessionId = 1;
    int m_stopFd = -1;
    bool m_stopped = false;
};

} // namespace vntd
