#pragma once

namespace vnt {

// What a readable socket holds, found without consuming anything: data to
// read, an orderly close by the peer, or a failure (a reset) with its errno.
// Both message queues turn this into FD_READ or FD_CLOSE notifications.
struct ReadReadiness {
    enum class Kind { Nothing, Data, Closed, Failed };
    Kind kind = Kind::Nothing;
    int error = 0;
};
ReadReadiness PeekReadiness(int fd);

// The outcome of a non-blocking connect once the socket turned writable:
// 0 on success, otherwise the errno the connection failed with.
int ConnectResult(int fd);

} // namespace vnt
