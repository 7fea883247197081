#pragma once

#include "core/CertificationBackoff.h"
#include "core/CertificationDesk.h"
#include "core/CertificationGrants.h"
#include "core/CommandDispatcher.h"
#include "core/ConnectionLimits.h"
#include "core/ContentStore.h"
#include "core/DataSession.h"
#include "core/DownloadLibrary.h"
#include "core/HashWorkers.h"
#include "core/MailboxStore.h"
#include "core/Socket.h"
#include "core/UserStore.h"
#include "core/WatchedDescriptors.h"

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
    // Data ports from dataPort on (with port 0: free ports), named one by one
    // in certification answers, so grants are told apart by port too.
    unsigned dataPortCount = 4;
    // What the address server names; empty: the local address the client reached.
    std::string announcedAddress;
    std::chrono::milliseconds oneShotTimeout{10000};
    std::chrono::seconds grantLifetime{60};
    ConnectionCaps caps;
    int listenBacklog = 1024;
    // Password hashing threads; 0: one per core.
    unsigned hashThreads = 0;
    // Bytes all sessions' unfinished requests may hold together.
    std::size_t maxHeldBytes = 512u << 20;
    BackoffPolicy backoff;
    StoreOptions store;
    SessionLimits session;
    // Diagnostics; none: quiet.
    std::ostream* log = nullptr;
};

struct BoundPorts {
    std::uint16_t address = 0;
    std::uint16_t certification = 0;
    std::uint16_t data = 0; // the first of dataPorts
    std::vector<std::uint16_t> dataPorts;
};

struct StartResult {
    bool ok = false;
    BoundPorts ports;
    std::string error;
};

// The service's three hosts in one event loop on one thread: the address
// server names the certification server, the certification server answers
// one frame, the data server runs one DataSession per connection. Password
// hashes run on a few worker threads and their results come back through the
// loop, so no session waits for another's certification. Tests pump it with
// RunOnce; the program calls RunUntilStopped.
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
    MailboxStore& Mail() { return m_mail; }
    DownloadLibrary& Downloads() { return m_downloads; }
    std::size_t SessionCount() const;
    std::size_t HeldBytes() const { return m_heldBytes; }
    // Test option for the data connections opened from now on (0: never drop).
    void SetDropAfterFileFrames(std::size_t frames) { m_config.session.dropAfterFileFrames = frames; }

private:
    struct Connection;

    void AcceptAll(int listener, ConnectionKind kind, std::uint16_t port, Clock::time_point now);
    void StartHash(Connection& connection, Clock::time_point now);
    void OnHashed(std::uint64_t id, const std::shared_ptr<CertificationDesk::Attempt>& attempt,
                  std::uint32_t peer);
    void SendVerdict(Connection& connection, const CertificationDesk::Verdict& verdict,
                     Clock::time_point now);
    void Forget(Connection& connection);
    // Brings what the loop waits for on the connection up to date.
    void Watch(Connection& connection);
    void OnReady(Connection& connection, std::uint32_t events, Clock::time_point now);
    void OnReadable(Connection& connection, Clock::time_point now);
    void OnWritable(Connection& connection, Clock::time_point now);
    void CheckDeadline(Connection& connection, Clock::time_point now);
    void FinishCertification(Connection& connection, Clock::time_point now);
    std::ostream& Log() { return m_config.log ? *m_config.log : m_quiet; }

    ServerConfig m_config;
    std::ostream m_quiet{nullptr};
    UserStore m_users;
    ContentStore m_content;
    MailboxStore m_mail;
    DownloadLibrary m_downloads;
    CommandDispatcher m_dispatcher;
    std::unique_ptr<CertificationDesk> m_desk;
    std::unique_ptr<CertificationGrants> m_grants;
    ConnectionLimits m_limits;
    CertificationBackoff m_backoff;
    std::unique_ptr<HashWorkers> m_workers;
    UniqueFd m_addressListener, m_certificationListener;
    std::vector<UniqueFd> m_dataListeners;
    std::vector<std::uint16_t> m_dataPorts;
    std::vector<std::unique_ptr<Connection>> m_connections;
    WatchedDescriptors m_watched;
    std::size_t m_heldBytes = 0;
    std::uint64_t m_nextConnectionId = 1;
    unsigned m_nextSessionId = 1;
    int m_stopFd = -1;
    bool m_stopped = false;
};

} // namespace vntd
