/*
 * Runs the listeners, connections and password hashes from one epoll loop. RunOnce updates what it
 * waits for, accepts connections, passes readiness to the handlers, checks deadlines, delivers
 * finished hashes and last erases what was marked closed. A certification collects its frame, may
 * sit out a back-off, is hashed on a worker and comes back through OnHashed; the grant made there
 * lets a later data connection from the same address open a session. Handlers only set the closed
 * flag, because the connection pointers used as tags have to stay valid until the pass ends. Start
 * has to succeed before the loop runs.
 */
#include "core/Server.h"

#include "core/AccountCommands.h"
#include "core/ContentCommands.h"
#include "core/DiagnosticCommands.h"
#include "core/DownloadCommands.h"
#include "core/MailCommands.h"

#include <algorithm>
#include <cerrno>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace vntd {

namespace {

constexpr std::size_t ReadChunk = 64 * 1024;
// Tags of the descriptors the loop waits on: these, then the data listeners
// from FixedTags on; a connection's tag is its address, never so small.
enum FixedTag : std::uint64_t { AddressTag, CertificationTag, StopTag, WakeTag, FixedTags };

} // namespace

// Held by unique_ptr in m_connections, so its address, which is also its epoll tag, stays the same
// while the vector grows. Address and certification connections answer from output and close; a
// data connection has a session that keeps its own output and deadlines.
struct Server::Connection {
    std::uint64_t id = 0;
    UniqueFd fd;
    ConnectionKind kind = ConnectionKind::Address;
    std::uint32_t peer = 0;
    std::string received;
    std::string output;
    bool closeAfterFlush = false;
    bool closed = false;
    // Without an attempt this is when the connection is given up; during a back-off it is when the
    // hash may start. Not looked at for sessions or while hashing.
    Clock::time_point deadline;
    std::unique_ptr<DataSession> session;
    // A certification waiting for its back-off to pass, then for its hash.
    std::shared_ptr<CertificationDesk::Attempt> attempt;
    bool hashing = false;
    std::uint32_t watched = 0; // the events the loop waits for
    bool registered = false;

    std::string_view Pending() const { return session ? session->Pending() : std::string_view(output); }
    bool Waiting() const { return attempt != nullptr; }
};

Server::Server() {
    RegisterDiagnosticCommands(m_dispatcher);
    // Mail and downloads first: the forums answer GETMESSAGE and GETITEMINFO
    // for what they hold and leave the rest to these.
    RegisterMailCommands(m_dispatcher, m_mail);
    RegisterDownloadCommands(m_dispatcher, m_downloads);
    RegisterContentCommands(m_dispatcher, m_content);
    RegisterAccountCommands(m_dispatcher, m_users);
}

Server::~Server() {
    // The workers stop before the connections their completions name go.
    m_workers.reset();
}

// Opens the stores, then the listeners, then builds what depends on the bound ports. The first
// failure returns at once with ok still false and the reason in error.
StartResult Server::Start(const ServerConfig& config) {
    StartResult result;
    m_config = config;
    std::error_code error;
    std::filesystem::create_directories(m_config.dataDirectory, error);
    if (error) {
        result.error = "cannot create " + m_config.dataDirectory.string() + ": " + error.message();
        return result;
    }
    if (!m_users.Open((m_config.dataDirectory / "vntd.sqlite").string(), m_config.store, result.error))
        return result;
    if (!m_content.Open((m_config.dataDirectory / "content.sqlite").string(), result.error))
        return result;
    if (!m_downloads.Open(m_config.dataDirectory, result.error))
        return result;
    if (!m_mail.Open((m_config.dataDirectory / "vntd.sqlite").string(), m_users, result.error))
        return result;
    auto listen = [&](UniqueFd& listener, std::uint16_t port, std::uint16_t& bound) {
        ListenResult listening = ListenTcp(m_config.host, port, m_config.listenBacklog);
        if (!listening.fd.Valid()) {
            result.error = listening.error;
            return false;
        }
        listener = std::move(listening.fd);
        bound = listening.port;
        return true;
    };
    if (!listen(m_addressListener, m_config.addressPort, result.ports.address) ||
        !listen(m_certificationListener, m_config.certificationPort, result.ports.certification))
        return result;
    m_dataListeners.clear();
    m_dataPorts.clear();
    for (unsigned i = 0; i < std::max(m_config.dataPortCount, 1u); ++i) {
        const unsigned wanted = m_config.dataPort == 0 ? 0 : m_config.dataPort + i;
        // Checked before the cast to 16 bits: with dataPort 65534 the third port would be 65536,
        // which the cast turns into 0, a request for a free port.
        if (wanted > 65535) {
            result.error = "the data ports run past 65535";
            return result;
        }
        UniqueFd listener;
        std::uint16_t bound = 0;
        if (!listen(listener, static_cast<std::uint16_t>(wanted), bound))
            return result;
        m_dataListeners.push_back(std::move(listener));
        m_dataPorts.push_back(bound);
    }
    result.ports.data = m_dataPorts.front();
    result.ports.dataPorts = m_dataPorts;
    m_desk = std::make_unique<CertificationDesk>(m_users, Log());
    m_desk->SetDataPort(result.ports.data);
    m_grants = std::make_unique<CertificationGrants>(m_config.grantLifetime, m_dataPorts);
    m_limits = ConnectionLimits(m_config.caps);
    m_backoff = CertificationBackoff(m_config.backoff);
    const unsigned threads =
        m_config.hashThreads != 0 ? m_config.hashThreads : std::max(std::thread::hardware_concurrency(), 1u);
    m_workers = std::make_unique<HashWorkers>(threads);
    if (!m_watched.Valid() || !m_watched.Watch(m_addressListener.Get(), AddressTag, EPOLLIN) ||
        !m_watched.Watch(m_certificationListener.Get(), CertificationTag, EPOLLIN) ||
        !m_watched.Watch(m_workers->WakeFd(), WakeTag, EPOLLIN)) {
        result.error = "cannot wait on the listeners";
        return result;
    }
    for (std::size_t i = 0; i < m_dataListeners.size(); ++i) {
        // The tag carries the index: FixedTags is 4, so the third data listener gets tag 6, and
        // RunOnce subtracts 4 to find its port.
        if (!m_watched.Watch(m_dataListeners[i].Get(), FixedTags + i, EPOLLIN)) {
            result.error = "cannot wait on the data listeners";
            return result;
        }
    }
    m_stopped = false;
    result.ok = true;
    return result;
}

std::size_t Server::SessionCount() const {
    return static_cast<std::size_t>(std::count_if(m_connections.begin(), m_connections.end(),
                                                  [](const auto& c) { return c->session && !c->closed; }));
}

// Takes connections until accept yields none. An admitted one counts against the limits until
// Release, which happens below when no grant is found and otherwise in Forget; a new early exit
// after Admit needs its own Release.
void Server::AcceptAll(int listener, ConnectionKind kind, std::uint16_t port, Clock::time_point now) {
    for (;;) {
        std::uint32_t peer = 0;
        UniqueFd fd = AcceptConnection(listener, peer);
        if (!fd.Valid())
            return;
        std::string refusal;
        if (!m_limits.Admit(kind, peer, refusal)) {
            Log() << "connection from " << AddressText(peer) << " refused: " << refusal << '\n';
            continue;
        }
        auto connection = std::make_unique<Connection>();
        connection->id = m_nextConnectionId++;
        connection->kind = kind;
        connection->peer = peer;
        connection->deadline = now + m_config.oneShotTimeout;
        if (kind == ConnectionKind::Address) {
            const std::string address =
                m_config.announcedAddress.empty() ? LocalAddressText(fd.Get()) : m_config.announcedAddress;
            connection->output = address.substr(0, 15);
            connection->output.push_back('\0');
            connection->closeAfterFlush = true;
        } else if (kind == ConnectionKind::Data) {
            auto user = m_grants->Claim(peer, port, now);
            if (!user) {
                Log() << "data connection from " << AddressText(peer) << " on port " << port
                      << " refused: not certified\n";
                m_limits.Release(kind, peer);
                continue;
            }
            SessionContext context{m_nextSessionId++, std::move(*user)};
            SessionLimits limits = m_config.session;
            limits.receive.uploadDirectory =
                m_config.dataDirectory / "uploads" / std::to_string(context.sessionId);
            Log() << "session " << context.sessionId << ": " << context.user << " from " << AddressText(peer)
                  << '\n';
            connection->session =
                std::make_unique<DataSession>(std::move(context), m_dispatcher, limits, Log(), now);
        }
        connection->fd = std::move(fd);
        m_connections.push_back(std::move(connection));
        OnWritable(*m_connections.back(), now);
    }
}

// Dropping the attempt ends Waiting(), so the new deadline counts as a time limit for sending and
// not as the start of another hash. The verdict must not live in an attempt that only this
// connection holds, since the reset would free it first.
void Server::SendVerdict(Connection& connection, const CertificationDesk::Verdict& verdict,
                         Clock::time_point now) {
    connection.attempt.reset();
    connection.hashing = false;
    connection.output.assign(reinterpret_cast<const char*>(verdict.answer.data()), verdict.answer.size());
    connection.closeAfterFlush = true;
    connection.deadline = now + m_config.oneShotTimeout;
    OnWritable(connection, now);
}

// Reached with a full frame, with bytes for which ExpectedSize gives 0, or when time runs out.
// Prepare either settles the verdict at once or leaves an attempt that needs a hash.
void Server::FinishCertification(Connection& connection, Clock::time_point now) {
    if (connection.received.empty()) {
        SendVerdict(connection, CertificationDesk::Refusal(CertificationDesk::InvalidFrame), now);
        return;
    }
    auto attempt = std::make_shared<CertificationDesk::Attempt>(m_desk->Prepare(connection.received));
    connection.received.clear();
    if (attempt->verdict) {
        SendVerdict(connection, *attempt->verdict, now);
        return;
    }
    connection.attempt = std::move(attempt);
    // Registrations skip the back-off. Otherwise a ready time 250 ms ahead becomes the deadline,
    // the loop goes on serving others, and CheckDeadline starts the hash once it has passed.
    const auto ready = connection.attempt->registering
                           ? now
                           : m_backoff.ReadyAt(connection.peer, connection.attempt->frame.user, now);
    if (ready > now) {
        Log() << "certification from " << AddressText(connection.peer) << " held back "
              << std::chrono::ceil<std::chrono::milliseconds>(ready - now).count() << " ms after failures\n";
        connection.deadline = ready;
        return;
    }
    StartHash(connection, now);
}

// The jobs capture the attempt by shared pointer and the connection by id, since the client may
// leave and its Connection be erased before the hash is done. Begin here is matched by Finish in
// OnHashed, and both skip registrations.
void Server::StartHash(Connection& connection, Clock::time_point now) {
    auto attempt = connection.attempt;
    if (!attempt->registering)
        m_backoff.Begin(connection.peer, attempt->frame.user, now);
    connection.hashing = true;
    const std::uint64_t id = connection.id;
    const std::uint32_t peer = connection.peer;
    m_workers->Submit([attempt] { CertificationDesk::Hash(*attempt); },
                      [this, id, attempt, peer] { OnHashed(id, attempt, peer); });
}

// The grant is made inside Conclude, before the verdict is sent, so it already stands when the
// client reads the answer and opens its data connection.
void Server::OnHashed(std::uint64_t id, const std::shared_ptr<CertificationDesk::Attempt>& attempt,
                      std::uint32_t peer) {
    const auto now = Clock::now();
    // A registration is stored and a guess counted even when its client has gone.
    const auto verdict =
        m_desk->Conclude(*attempt, [&](const std::string& user) { return m_grants->Grant(peer, user, now); });
    if (!attempt->registering)
        m_backoff.Finish(peer, attempt->frame.user, verdict.certifiedUser.has_value(), now);
    // Looked up by id, as the connection may be gone; ids are counted up, while a freed address
    // could by now belong to a newcomer.
    const auto connection = std::find_if(m_connections.begin(), m_connections.end(),
                                         [&](const auto& candidate) { return candidate->id == id; });
    if (connection != m_connections.end() && !(*connection)->closed)
        SendVerdict(**connection, verdict, now);
}

void Server::OnReadable(Connection& connection, Clock::time_point now) {
    char buffer[ReadChunk];
    std::size_t want = sizeof buffer;
    if (connection.kind == ConnectionKind::Certification) {
        const std::size_t expected = CertificationFrame::ExpectedSize(connection.received);
        if (expected == 0) {
            FinishCertification(connection, now);
            return;
        }
        // Reading no more than the frame needs leaves any excess unread.
        want = expected - connection.received.size();
    }
    const ssize_t count = ::recv(connection.fd.Get(), buffer, want, 0);
    if (count < 0) {
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            connection.closed = true;
        return;
    }
    if (count == 0) {
        connection.closed = true;
        return;
    }
    if (connection.session) {
        const std::size_t before = connection.session->HeldBytes();
        connection.session->Receive(std::string_view(buffer, static_cast<std::size_t>(count)), now);
        // Replaces this session's old share with its new one: with 1000 bytes held in total and
        // the session going from 200 to 500, the sum becomes 1300.
        m_heldBytes = m_heldBytes - before + connection.session->HeldBytes();
        // Above the limit only a session that has just grown is dropped; one that has finished a
        // request and shrunk may go on and bring the sum down.
        if (m_heldBytes > m_config.maxHeldBytes && connection.session->HeldBytes() > before) {
            Log() << "session " << connection.session->Context().sessionId
                  << " dropped: the sessions' unfinished requests hold more than " << m_config.maxHeldBytes
                  << " bytes\n";
            connection.closed = true;
            return;
        }
        OnWritable(connection, now);
        return;
    }
    if (connection.kind != ConnectionKind::Certification)
        return; // whatever the client says to the address server is ignored
    connection.received.append(buffer, static_cast<std::size_t>(count));
    const std::size_t expected = CertificationFrame::ExpectedSize(connection.received);
    if (expected == 0 || connection.received.size() >= expected)
        FinishCertification(connection, now);
}

// Sends until nothing is pending or the socket takes no more; what remains goes out once Watch has
// asked for EPOLLOUT. The view is fetched anew on each turn because removing sent bytes changes
// the text behind it.
void Server::OnWritable(Connection& connection, Clock::time_point now) {
    while (!connection.closed) {
        const std::string_view pending = connection.Pending();
        if (pending.empty())
            break;
        // MSG_NOSIGNAL turns writing to a vanished client into an EPIPE error; SIGPIPE would by
        // default end the process.
        const ssize_t count = ::send(connection.fd.Get(), pending.data(), pending.size(), MSG_NOSIGNAL);
        if (count < 0) {
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                connection.closed = true;
            return;
        }
        if (connection.session)
            connection.session->Written(static_cast<std::size_t>(count), now);
        else
            connection.output.erase(0, static_cast<std::size_t>(count));
    }
    if (connection.closeAfterFlush && connection.Pending().empty())
        connection.closed = true;
}

// The order of the tests matters: a running hash has no time limit here, a session judges itself,
// an expired back-off starts its hash, and an expired certification without an answer is refused.
// Sending the refusal sets closeAfterFlush, so a second expiry falls through to closing.
void Server::CheckDeadline(Connection& connection, Clock::time_point now) {
    if (connection.closed || connection.hashing)
        return;
    if (connection.session) {
        if (!connection.session->Check(now)) {
            Log() << "session " << connection.session->Context().sessionId
                  << " dropped: " << connection.session->FailureReason() << '\n';
            connection.closed = true;
        }
        return;
    }
    if (now < connection.deadline)
        return;
    if (connection.Waiting()) {
        StartHash(connection, now);
        return;
    }
    if (connection.kind == ConnectionKind::Certification && !connection.closeAfterFlush) {
        Log() << "certification from " << AddressText(connection.peer) << ": incomplete frame, refused\n";
        // The refusal gets one more period to go out, then the connection goes.
        FinishCertification(connection, now);
        return;
    }
    connection.closed = true;
}

// Gives back what AcceptAll and OnReadable counted, so it must run once per connection, while the
// descriptor is still open.
void Server::Forget(Connection& connection) {
    m_watched.Forget(connection.fd.Get());
    if (connection.session)
        m_heldBytes -= connection.session->HeldBytes();
    m_limits.Release(connection.kind, connection.peer);
}

void Server::Watch(Connection& connection) {
    std::uint32_t events = 0;
    if (connection.session ? connection.session->WantsInput()
                           : !connection.closeAfterFlush && !connection.Waiting())
        events |= EPOLLIN;
    // Asked for only with bytes to send: an idle socket is nearly always writable and would end
    // the wait for nothing.
    if (!connection.Pending().empty())
        events |= EPOLLOUT;
    // Registered even with no events: a hang-up or error is reported anyway.
    if (connection.registered && events == connection.watched)
        return;
    if (!m_watched.Watch(connection.fd.Get(), reinterpret_cast<std::uintptr_t>(&connection), events))
        connection.closed = true;
    connection.watched = events;
    connection.registered = true;
}

void Server::OnReady(Connection& connection, std::uint32_t events, Clock::time_point now) {
    if (events & (EPOLLIN | EPOLLHUP | EPOLLERR)) {
        // Nothing is read while an attempt waits, so just a hang-up or error matters. EPOLLHUP
        // means both directions are down; a client that has merely finished sending still gets its
        // verdict. Otherwise recv reports the end or the error itself.
        if (connection.Waiting())
            connection.closed = (events & (EPOLLHUP | EPOLLERR)) != 0;
        else
            OnReadable(connection, now);
    }
    if (events & EPOLLOUT)
        OnWritable(connection, now);
}

bool Server::RunOnce(int timeoutMs) {
    if (m_stopped)
        return false;
    auto now = Clock::now();
    auto wait = std::chrono::milliseconds(std::max(timeoutMs, 0));
    for (const auto& connection : m_connections) {
        Watch(*connection);
        auto deadline = connection->session   ? connection->session->NextDeadline()
                        : connection->hashing ? std::nullopt
                                              : std::optional<Clock::time_point>(connection->deadline);
        if (deadline) {
            // Rounded up: 250.4 ms left gives a wait of 251, where 250 would wake the loop before
            // the deadline with nothing to do. A deadline already past gives a negative value,
            // which is clamped to 0.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - now);
            wait = std::clamp(left, std::chrono::milliseconds(0), wait);
        }
    }
    const auto ready = m_watched.Wait(static_cast<int>(wait.count()));
    if (!ready)
        return false;
    now = Clock::now();
    // Connections accepted below are appended, so the first existing entries are those from before
    // the wait; newcomers have a fresh deadline and are not checked in this pass.
    const std::size_t existing = m_connections.size();
    bool wake = false;
    bool stop = false;
    // New connections first, so a busy pass never keeps them in the backlog.
    for (const epoll_event& event : *ready) {
        const std::uint64_t tag = event.data.u64;
        if (tag == AddressTag)
            AcceptAll(m_addressListener.Get(), ConnectionKind::Address, 0, now);
        else if (tag == CertificationTag)
            AcceptAll(m_certificationListener.Get(), ConnectionKind::Certification, 0, now);
        else if (tag == WakeTag)
            wake = true;
        else if (tag == StopTag)
            stop = true;
        else if (tag < FixedTags + m_dataListeners.size())
            AcceptAll(m_dataListeners[tag - FixedTags].Get(), ConnectionKind::Data,
                      m_dataPorts[tag - FixedTags], now);
    }
    // Only connections that were watched during the wait have readiness;
    // nothing is erased before the end of the pass, so their tags hold.
    for (const epoll_event& event : *ready)
        if (event.data.u64 >= FixedTags + m_dataListeners.size())
            OnReady(*reinterpret_cast<Connection*>(event.data.u64), event.events, now);
    for (std::size_t i = 0; i < existing; ++i)
        CheckDeadline(*m_connections[i], now);
    // Done before the erasing, so a connection whose verdict is sent in full goes in the same
    // pass.
    if (wake)
        m_workers->DeliverFinished();
    if (stop) {
        Log() << "stopping\n";
        m_stopped = true;
    }
    // The condition is called once per element, as Forget requires, and before the element is
    // destroyed, so the descriptor is unwatched while still open.
    std::erase_if(m_connections, [this](const auto& connection) {
        if (connection->closed)
            Forget(*connection);
        return connection->closed;
    });
    return !m_stopped;
}

// The stop descriptor is watched for the length of the run and stays the caller's; it is not
// closed here.
void Server::RunUntilStopped(int stopFd) {
    m_stopFd = stopFd;
    if (m_stopFd >= 0 && !m_watched.Watch(m_stopFd, StopTag, EPOLLIN)) {
        Log() << "cannot wait on the stop signal\n";
        m_stopFd = -1;
        return;
    }
    while (RunOnce(1000)) {
    }
    if (m_stopFd >= 0)
        m_watched.Forget(m_stopFd);
    m_stopFd = -1;
    m_connections.clear();
}

} // namespace vntd
