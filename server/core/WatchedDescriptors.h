#pragma once

#include <sys/epoll.h>

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "core/Socket.h"

namespace vntd {

// The descriptors the loop waits on, kept registered with epoll between
// waits: a wait then costs nothing for the descriptors that stay quiet, where
// poll would look at every listener and connection on every pass. Each
// descriptor carries a caller's tag that comes back with its readiness.
class WatchedDescriptors {
public:
    WatchedDescriptors();

    bool Valid() const { return m_epoll.Valid(); }
    // Starts watching fd, or changes what is watched for when it already is.
    bool Watch(int fd, std::uint64_t tag, std::uint32_t events);
    void Forget(int fd);
    // The ready descriptors after at most timeoutMs; an interrupted wait gives
    // none, a failed one nothing at all.
    std::optional<std::span<const epoll_event>> Wait(int timeoutMs);

private:
    UniqueFd m_epoll;
    std::array<epoll_event, 64> m_ready{};
};

} // namespace vntd
