#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace vntd {

// Owns one file descriptor and closes it once.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : m_fd(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    ~UniqueFd();

    int Get() const { return m_fd; }
    bool Valid() const { return m_fd >= 0; }
    void Reset();

private:
    int m_fd = -1;
};

struct ListenResult {
    UniqueFd fd;
    std::uint16_t port = 0;
    std::string error;
};

// A non-blocking listening TCP socket on an IPv4 address; port 0 picks a free one.
ListenResult ListenTcp(const std::string& host, std::uint16_t port, int backlog = 64);
// A non-blocking accepted socket, or an invalid one when none is waiting.
UniqueFd AcceptConnection(int listener, std::uint32_t& peerAddress);
// The dotted local address a connected socket was reached on.
std::string LocalAddressText(int fd);
std::string AddressText(std::uint32_t address);

} // namespace vntd
