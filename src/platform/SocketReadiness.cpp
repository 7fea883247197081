/*
 * Asks the kernel about a socket's state for the message queues: one function peeks at the receive
 * side, the other fetches the result of a connect.
 */
#include "platform/SocketReadiness.h"

#include <cerrno>
#include <sys/socket.h>
#include <sys/types.h>

namespace vnt {

ReadReadiness PeekReadiness(int fd) {
    char byte = 0;
    ssize_t got = 0;
    do {
        // MSG_PEEK leaves the byte for the real read, and MSG_DONTWAIT keeps this call from
        // blocking even on a blocking socket. A call interrupted by a signal is repeated.
        got = ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    } while (got < 0 && errno == EINTR);
    if (got > 0)
        return {ReadReadiness::Kind::Data, 0};
    if (got == 0)
        return {ReadReadiness::Kind::Closed, 0};
    // POSIX allows these two codes to differ, so both are tested.
    if (errno == EAGAIN || errno == EWOULDBLOCK)
        return {ReadReadiness::Kind::Nothing, 0};
    return {ReadReadiness::Kind::Failed, errno};
}

// Reading SO_ERROR also clears it, so the outcome has to be kept from the first call. If the query
// itself fails, its own errno is returned instead.
int ConnectResult(int fd) {
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
        return errno;
    return error;
}

} // namespace vnt
