/*
 * Wraps the IPv4 TCP socket calls and gives each descriptor a single owner. ListenTcp and
 * AcceptConnection hand out non-blocking sockets inside a UniqueFd, which closes them when it goes
 * away. Addresses pass between these functions as 32-bit numbers in host byte order.
 */
#include "core/Socket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vntd {

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
        // The descriptor held so far is closed first, or it would leak.
        Reset();
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

UniqueFd::~UniqueFd() {
    Reset();
}

void UniqueFd::Reset() {
    if (m_fd >= 0)
        ::close(m_fd);
    // Makes a second Reset, or the destructor after a Reset, do nothing.
    m_fd = -1;
}

ListenResult ListenTcp(const std::string& host, std::uint16_t port, int backlog) {
    ListenResult result;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    if (::inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1) {
        result.error = "not an IPv4 address: " + host;
        return result;
    }
    UniqueFd fd(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!fd.Valid()) {
        result.error = std::string("socket: ") + std::strerror(errno);
        return result;
    }
    const int on = 1;
    ::setsockopt(fd.Get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    // Either call failing ends here, and the local fd closes the socket on return.
    if (::bind(fd.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd.Get(), backlog) != 0) {
        result.error = host + ":" + std::to_string(port) + ": " + std::strerror(errno);
        return result;
    }
    // With port 0 the system picks the port, so the real one is read back.
    socklen_t length = sizeof address;
    ::getsockname(fd.Get(), reinterpret_cast<sockaddr*>(&address), &length);
    result.port = ntohs(address.sin_port);
    result.fd = std::move(fd);
    return result;
}

UniqueFd AcceptConnection(int listener, std::uint32_t& peerAddress) {
    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    UniqueFd fd(
        ::accept4(listener, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_NONBLOCK | SOCK_CLOEXEC));
    // An invalid result covers real accept errors as well as an empty queue.
    peerAddress = fd.Valid() ? ntohl(peer.sin_addr.s_addr) : 0;
    // Frames go one at a time, each waiting for the peer's acknowledgement:
    // holding a small write back for a delayed ACK would only add latency.
    if (fd.Valid()) {
        const int on = 1;
        ::setsockopt(fd.Get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    }
    return fd;
}

// Takes host order: 0x7F000001 gives 127.0.0.1.
std::string AddressText(std::uint32_t address) {
    in_addr raw{};
    raw.s_addr = htonl(address);
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &raw, text, sizeof text);
    return text;
}

std::string LocalAddressText(int fd) {
    sockaddr_in local{};
    socklen_t length = sizeof local;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0)
        return "127.0.0.1";
    return AddressText(ntohl(local.sin_addr.s_addr));
}

} // namespace vntd
