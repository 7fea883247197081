#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <string>

namespace vnt::test {

// Pieces of a scripted service on loopback, for tests that play the
// service's side byte by byte.

// A listening socket on an ephemeral loopback port.
class Listener {
public:
    Listener() {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_fd, 4);
        socklen_t length = sizeof address;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    ~Listener() { ::close(m_fd); }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    int Port() const { return m_port; }
    // A connection within the bound, or -1.
    int Accept(int timeoutMs) const {
        pollfd polled{m_fd, POLLIN, 0};
        if (::poll(&polled, 1, timeoutMs) <= 0) {
            return -1;
        }
        return ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
    }

private:
    int m_fd = -1;
    int m_port = 0;
};

// Up to count bytes, waiting at most timeoutMs for each piece.
inline std::string ReadBytes(int fd, std::size_t count, int timeoutMs) {
    std::string bytes;
    std::array<char, 1024> buffer{};
    while (bytes.size() < count) {
        pollfd polled{fd, POLLIN, 0};
        if (::poll(&polled, 1, timeoutMs) <= 0) {
            break;
        }
        const ssize_t got = ::recv(fd, buffer.data(), std::min(buffer.size(), count - bytes.size()), 0);
        if (got <= 0) {
            break;
        }
        bytes.append(buffer.data(), static_cast<std::size_t>(got));
    }
    return bytes;
}

inline void WriteBytes(int fd, const std::string& bytes) {
    (void)::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

} // namespace vnt::test
