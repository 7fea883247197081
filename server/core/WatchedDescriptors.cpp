/*
 * Registers descriptors with one epoll instance and reports the ready ones from a member array, so
 * the span Wait returns holds good only until the next Wait overwrites it.
 */
#include "core/WatchedDescriptors.h"

#include <cerrno>

namespace vntd {

WatchedDescriptors::WatchedDescriptors() : m_epoll(::epoll_create1(EPOLL_CLOEXEC)) {}

bool WatchedDescriptors::Watch(int fd, std::uint64_t tag, std::uint32_t events) {
    epoll_event event{};
    event.events = events;
    event.data.u64 = tag;
    // ADD fails with EEXIST for a descriptor already registered; MOD then replaces both its events
    // and its tag.
    if (::epoll_ctl(m_epoll.Get(), EPOLL_CTL_ADD, fd, &event) == 0)
        return true;
    return errno == EEXIST && ::epoll_ctl(m_epoll.Get(), EPOLL_CTL_MOD, fd, &event) == 0;
}

void WatchedDescriptors::Forget(int fd) {
    ::epoll_ctl(m_epoll.Get(), EPOLL_CTL_DEL, fd, nullptr);
}

std::optional<std::span<const epoll_event>> WatchedDescriptors::Wait(int timeoutMs) {
    // One call returns at most 64 events; further ready descriptors come with a later call.
    const int ready =
        ::epoll_wait(m_epoll.Get(), m_ready.data(), static_cast<int>(m_ready.size()), timeoutMs);
    if (ready < 0) {
        if (errno == EINTR)
            return std::span<const epoll_event>();
        return std::nullopt;
    }
    return std::span<const epoll_event>(m_ready.data(), static_cast<std::size_t>(ready));
}

} // namespace vntd
