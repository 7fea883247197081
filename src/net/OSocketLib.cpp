/*
 * Wraps the system's socket calls in a table that reports failure by return value and keeps the
 * errno of the failed call for GetLastError. Creating a socket or converting an address or number
 * loads the layer first, which may dial a line; the other operations take a socket that already
 * exists. Readiness is not polled here but requested from the message queue, which must also hear
 * of reads and closes to keep its notifications right.
 */
#include "net/OSocketLib.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "net/ConnectionSettings.h"
#include "platform/Log.h"

namespace vnt {

// The header spells the number out instead of including the system header; this stops the build
// where the two differ.
static_assert(OSocketLib::ReadableBytes == FIONREAD);

OSocketLib::OSocketLib(MessageQueue& queue, const ConnectionSettings& settings, DialUpConnection& dialUp)
    : m_queue(queue), m_settings(settings), m_dialUp(dialUp) {}

OSocketLib::~OSocketLib() {
    Unload();
}

bool OSocketLib::Load() {
    if (m_loaded) {
        return true;
    }
    if (m_settings.UseRemoteAccess()) {
        // The line must be up before any socket exists.
        std::optional<DialUpConnection::Handle> line = m_dialUp.Dial();
        // m_loaded stays false, so the next operation that loads will dial again.
        if (!line) {
            return false;
        }
        m_line = line;
    }
    m_loaded = true;
    return true;
}

void OSocketLib::Unload() {
    m_loaded = false;
    if (m_line) {
        const DialUpConnection::Handle line = *m_line;
        // The member is emptied before hanging up, so a second Unload, such as the destructor's,
        // finds no line to hang up.
        m_line.reset();
        m_dialUp.HangUp(line);
    }
}

int OSocketLib::Socket() {
    if (!Load()) {
        return InvalidSocket;
    }
    return CreateSocket();
}

int OSocketLib::CreateSocket() {
    // Non-blocking from the start, so Connect returns at once with an in-progress error instead of
    // waiting.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        RememberError(errno);
        return InvalidSocket;
    }
    return fd;
}

std::uint32_t OSocketLib::InetAddr(const char* text) {
    if (!Load() || text == nullptr) {
        return NoAddress;
    }
    in_addr address{};
    if (::inet_pton(AF_INET, text, &address) != 1) {
        return NoAddress;
    }
    return address.s_addr;
}

std::uint32_t OSocketLib::Htonl(std::uint32_t value) {
    return Load() ? htonl(value) : 0;
}

std::uint16_t OSocketLib::Htons(std::uint16_t value) {
    return Load() ? htons(value) : 0;
}

int OSocketLib::IoctlSocket(int socket, unsigned long command, unsigned long* argument) {
    if (command != ReadableBytes || argument == nullptr) {
        RememberError(EINVAL);
        return SocketError;
    }
    // FIONREAD writes an int, so the unsigned long of the caller cannot be passed directly.
    int waiting = 0;
    if (::ioctl(socket, FIONREAD, &waiting) < 0) {
        RememberError(errno);
        return SocketError;
    }
    *argument = static_cast<unsigned long>(waiting);
    return 0;
}

int OSocketLib::Recv(int socket, void* buffer, int length, int flags) {
    const ssize_t got = ::recv(socket, buffer, static_cast<std::size_t>(length), flags);
    // errno is saved at once, since the call to the queue could change it.
    const int error = got < 0 ? errno : 0;
    // Peeked data stays in the socket, so only a real read is reported to the queue.
    if ((flags & MSG_PEEK) == 0) {
        m_queue.NoteSocketRead(socket, static_cast<long>(got), error);
    }
    if (got < 0) {
        RememberError(error);
        return SocketError;
    }
    return static_cast<int>(got);
}

int OSocketLib::Send(int socket, const void* buffer, int length, int flags) {
    // A peer that went away must end in an error value, never in SIGPIPE.
    const ssize_t sent = ::send(socket, buffer, static_cast<std::size_t>(length), flags | MSG_NOSIGNAL);
    if (sent < 0) {
        RememberError(errno);
        return SocketError;
    }
    return static_cast<int>(sent);
}

int OSocketLib::AsyncSelect(int socket, WindowHandle window, std::uint32_t message, std::uint32_t events) {
    m_queue.AsyncSelect(socket, window, message, events);
    return 0;
}

int OSocketLib::Bind(int socket, std::uint32_t addressNetOrder, std::uint16_t portNetOrder) {
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = addressNetOrder;
    local.sin_port = portNetOrder;
    if (::bind(socket, reinterpret_cast<const sockaddr*>(&local), sizeof local) < 0) {
        RememberError(errno);
        return SocketError;
    }
    return 0;
}

int OSocketLib::SetSockOpt(int socket, int level, int name, const void* value, int length) {
    if (::setsockopt(socket, level, name, value, static_cast<socklen_t>(length)) < 0) {
        RememberError(errno);
        return SocketError;
    }
    return 0;
}

int OSocketLib::CloseSocket(int socket) {
    // Notifications for a closed descriptor must stop before its number is reused.
    m_queue.AsyncSelect(socket, NoWindow, 0, 0);
    if (::close(socket) < 0) {
        RememberError(errno);
        return SocketError;
    }
    return 0;
}

int OSocketLib::Connect(int socket, std::uint32_t addressNetOrder, std::uint16_t portNetOrder) {
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    remote.sin_addr.s_addr = addressNetOrder;
    remote.sin_port = portNetOrder;
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&remote), sizeof remote) < 0) {
        RememberError(errno);
        return SocketError;
    }
    return 0;
}

int OSocketLib::GetLastError() {
    return m_lastError;
}

// The caller should go on waiting for a notification on these errors, not give up the connection.
bool OSocketLib::IsWouldBlock(int error) {
    return error == EINPROGRESS || error == EWOULDBLOCK || error == EAGAIN || error == EALREADY;
}

} // namespace vnt
