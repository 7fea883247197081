#include "core/Server.h"

#include "core/ContentCommands.h"
#include "core/DiagnosticCommands.h"
#include "core/DownloadCommands.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vntd {

namespace {

enum Kind { AddressKind, CertificationKind, DataKind };

constexpr std::size_t ReadChunk = 64 * 1024;
// The three listeners and the stop descriptor come before the connections.
constexpr std::size_t FixedPolls = 4;

} // namespace

struct Server::Connection {
    UniqueFd fd;
    int kind = AddressKind;
    std::uint32_t peer = 0;
    std::string received;
    std::string output;
    bool closeAfterFlush = false;
    bool closed = false;
    Clock::time_point deadline;
    std::unique_ptr<DataSession> session;

    std::string_view Pending() const { return session ? session->Pending() : std::string_view(output); }
};

Server::Server() {
    RegisterDiagnosticCommands(m_dispatcher);
    RegisterContentCommands(m_dispatcher, m_content);
    RegisterDownloadCommands(m_dispatcher, m_downloads);
}

Server::~Server() = default;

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
    const std::pair<UniqueFd*, std::uint16_t*> listeners[] = {
        {&m_addressListener, &result.ports.address},
        {&m_certificationListener, &result.ports.certification},
        {&m_dataListener, &result.ports.data}};
    const std::uint16_t ports[] = {m_config.addressPort, m_config.certificationPort, m_config.dataPort};
    for (std::size_t i = 0; i < std::size(listeners); ++i) {
        ListenResult listening = ListenTcp(m_config.host, ports[i]);
        if (!listening.fd.Valid()) {
            result.error = listening.error;
            return result;
        }
        *listeners[i].first = std::move(listening.fd);
        *listeners[i].second = listening.port;
    }
    m_desk = std::make_unique<CertificationDesk>(m_users, Log());
    m_desk->SetDataPort(result.ports.data);
    m_grants = std::make_unique<CertificationGrants>(m_config.grantLifetime);
    m_stopped = false;
    result.ok = true;
    return result;
}

std::size_t Server::SessionCount() const {
    return static_cast<std::size_t>(std::count_if(m_connections.begin(), m_connections.end(),
                                                  [](const auto& c) { return c->session && !c->closed; }));
}

void Server::AcceptAll(int listener, int kind, Clock::time_point now) {
    for (;;) {
        std::uint32_t peer = 0;
        UniqueFd fd = AcceptConnection(listener, peer);
        if (!fd.Valid())
            return;
        if (m_connections.size() >= m_config.maxConnections) {
            Log() << "connection from " << AddressText(peer) << " refused: too many connections\n";
            continue;
        }
        auto connection = std::make_unique<Connection>();
        connection->kind = kind;
        connection->peer = peer;
        connection->deadline = now + m_config.oneShotTimeout;
        if (kind == AddressKind) {
            const std::string address =
                m_config.announcedAddress.empty() ? LocalAddressText(fd.Get()) : m_config.announcedAddress;
            connection->output = address.substr(0, 15);
            connection->output.push_back('\0');
            connection->closeAfterFlush = true;
        } else if (kind == DataKind) {
            auto user = m_grants->Claim(peer, now);
            if (!user) {
                Log() << "data connection from " << AddressText(peer) << " refused: not certified\n";
                continue;
            }
            SessionContext context{m_nextSessionId++, std::move(*user)};
            SessionLimits limits = m_config.session;
            limits.receive.uploadDirectory =
                m_config.dataDirectory / "uploads" / std::to_string(context.sessionId);
            Log() << "session " << context.sessionId << ": " << context.user << " from " << AddressText(peer)
                  << '\n';
            connection->session =
                std::make_unique<DataSession>(std::move(context), m_dispatcher, limits, Log());
        }
        connection->fd = std::move(fd);
        m_connections.push_back(std::move(connection));
        OnWritable(*m_connections.back(), now);
    }
}

void Server::FinishCertification(Connection& connection, Clock::time_point now) {
    auto verdict = connection.received.empty() ? CertificationDesk::Refusal(CertificationDesk::InvalidFrame)
                                               : m_desk->Decide(connection.received);
    if (verdict.certifiedUser)
        m_grants->Grant(connection.peer, std::move(*verdict.certifiedUser), now);
    connection.output.assign(reinterpret_cast<const char*>(verdict.answer.data()), verdict.answer.size());
    connection.closeAfterFlush = true;
    connection.deadline = now + m_config.oneShotTimeout;
    OnWritable(connection, now);
}

void Server::OnReadable(Connection& connection, Clock::time_point now) {
    char buffer[ReadChunk];
    std::size_t want = sizeof buffer;
    if (connection.kind == CertificationKind) {
        const std::size_t expected = CertificationFrame::ExpectedSize(connection.received);
        if (expected == 0) {
            FinishCertification(connection, now);
            return;
        }
        // Reading no more than the frame needs leaves any excess unread.
        want = expected - connection.received.size();
    } else if (connection.kind == AddressKind) {
        want = sizeof buffer; // whatever the client says is ignored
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
        connection.session->Receive(std::string_view(buffer, static_cast<std::size_t>(count)), now);
        OnWritable(connection, now);
        return;
    }
    if (connection.kind != CertificationKind)
        return;
    connection.received.append(buffer, static_cast<std::size_t>(count));
    const std::size_t expected = CertificationFrame::ExpectedSize(connection.received);
    if (expected == 0 || connection.received.size() >= expected)
        FinishCertification(connection, now);
}

void Server::OnWritable(Connection& connection, Clock::time_point now) {
    while (!connection.closed) {
        const std::string_view pending = connection.Pending();
        if (pending.empty())
            break;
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

void Server::CheckDeadline(Connection& connection, Clock::time_point now) {
    if (connection.closed)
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
    if (connection.kind == CertificationKind && !connection.closeAfterFlush) {
        Log() << "certification from " << AddressText(connection.peer) << ": incomplete frame, refused\n";
        // The refusal gets one more period to go out, then the connection goes.
        FinishCertification(connection, now);
        return;
    }
    connection.closed = true;
}

bool Server::RunOnce(int timeoutMs) {
    if (m_stopped)
        return false;
    auto now = Clock::now();
    std::vector<pollfd> polls;
    polls.push_back({m_addressListener.Get(), POLLIN, 0});
    polls.push_back({m_certificationListener.Get(), POLLIN, 0});
    polls.push_back({m_dataListener.Get(), POLLIN, 0});
    polls.push_back({m_stopFd, POLLIN, 0});
    auto wait = std::chrono::milliseconds(std::max(timeoutMs, 0));
    for (const auto& connection : m_connections) {
        short events = 0;
        if (connection->session ? connection->session->WantsInput() : !connection->closeAfterFlush)
            events |= POLLIN;
        if (!connection->Pending().empty())
            events |= POLLOUT;
        polls.push_back({connection->fd.Get(), events, 0});
        auto deadline = connection->session ? connection->session->NextDeadline()
                                            : std::optional<Clock::time_point>(connection->deadline);
        if (deadline) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - now);
            wait = std::clamp(left, std::chrono::milliseconds(0), wait);
        }
    }
    const int ready = ::poll(polls.data(), polls.size(), static_cast<int>(wait.count()));
    if (ready < 0 && errno != EINTR)
        return false;
    now = Clock::now();
    const std::size_t existing = m_connections.size();
    for (std::size_t i = 0; i < existing; ++i) {
        Connection& connection = *m_connections[i];
        const short revents = polls[FixedPolls + i].revents;
        if (revents & (POLLIN | POLLHUP | POLLERR))
            OnReadable(connection, now);
        if (revents & POLLOUT)
            OnWritable(connection, now);
        CheckDeadline(connection, now);
    }
    if (polls[3].revents & POLLIN) {
        Log() << "stopping\n";
        m_stopped = true;
    }
    if (polls[0].revents & POLLIN)
        AcceptAll(m_addressListener.Get(), AddressKind, now);
    if (polls[1].revents & POLLIN)
        AcceptAll(m_certificationListener.Get(), CertificationKind, now);
    if (polls[2].revents & POLLIN)
        AcceptAll(m_dataListener.Get(), DataKind, now);
    std::erase_if(m_connections, [](const auto& connection) { return connection->closed; });
    return !m_stopped;
}

void Server::RunUntilStopped(int stopFd) {
    m_stopFd = stopFd;
    while (RunOnce(1000)) {
    }
    m_stopFd = -1;
    m_connections.clear();
}

} // namespace vntd
