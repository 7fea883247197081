#pragma once

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <string>
#include <sys/socket.h>

#include "net/OSocketLib.h"
#include "platform/WindowMessages.h"

namespace vnt::test {

// The socket layer as the channel sees it, with no network behind it: the
// test reads what the channel wrote, injects the server's bytes and posts the
// notifications the system would post.
class ChannelFakeSockets : public OSocketLib {
public:
    struct Socket {
        std::uint32_t address = 0; // network order, as connected to
        std::uint16_t port = 0;    // host order
        bool connectCalled = false;
        std::string in;  // bytes the server sent, not yet read
        std::string out; // bytes the channel wrote
        // Bytes that reach the socket between the channel's count and its read.
        std::string arrivesAfterCount;
        bool closed = false;
        bool abortive = false;
        WindowHandle window = NoWindow;
        std::uint32_t message = 0;
        std::uint32_t events = 0;
    };

    using OSocketLib::OSocketLib;

    bool failCreate = false;
    bool failSend = false;
    int created = 0;

    std::map<int, Socket> sockets;

    Socket& At(int fd) { return sockets.at(fd); }
    // The socket connected to that port (host order), or the last one made.
    int ByPort(std::uint16_t port) const {
        int found = -1;
        for (const auto& [fd, socket] : sockets) {
            if (socket.port == port) {
                found = fd;
            }
        }
        return found;
    }
    void Inject(int fd, const std::string& bytes) { At(fd).in += bytes; }
    // Posts a notification as the system would, to the window the channel selected.
    void Notify(int fd, std::uint32_t event, std::uint32_t error = 0) {
        const Socket& socket = At(fd);
        Queue().Post(socket.window, socket.message, static_cast<std::uintptr_t>(fd),
                     msg::MakeSelectLParam(event, error));
    }
    std::string TakeOutput(int fd) {
        std::string out;
        std::swap(out, At(fd).out);
        return out;
    }

    int IoctlSocket(int fd, unsigned long, unsigned long* argument) override {
        Socket& socket = At(fd);
        *argument = socket.in.size();
        socket.in += socket.arrivesAfterCount;
        socket.arrivesAfterCount.clear();
        return 0;
    }
    int Recv(int fd, void* buffer, int length, int) override {
        Socket& socket = At(fd);
        if (socket.in.empty()) {
            RememberError(EWOULDBLOCK);
            return SocketError;
        }
        const std::size_t count = std::min(socket.in.size(), static_cast<std::size_t>(length));
        std::memcpy(buffer, socket.in.data(), count);
        socket.in.erase(0, count);
        return static_cast<int>(count);
    }
    int Send(int fd, const void* buffer, int length, int) override {
        if (failSend) {
            RememberError(ECONNRESET);
            return SocketError;
        }
        At(fd).out.append(static_cast<const char*>(buffer), static_cast<std::size_t>(length));
        return length;
    }
    int AsyncSelect(int fd, WindowHandle window, std::uint32_t message, std::uint32_t events) override {
        Socket& socket = At(fd);
        socket.window = window;
        socket.message = message;
        socket.events = events;
        return 0;
    }
    int Bind(int, std::uint32_t, std::uint16_t) override { return 0; }
    int SetSockOpt(int fd, int level, int name, const void* value, int) override {
        if (level == SOL_SOCKET && name == SO_LINGER) {
            const auto* option = static_cast<const linger*>(value);
            At(fd).abortive = option->l_onoff != 0 && option->l_linger == 0;
        }
        return 0;
    }
    int CloseSocket(int fd) override {
        At(fd).closed = true;
        return 0;
    }
    int Connect(int fd, std::uint32_t address, std::uint16_t port) override {
        Socket& socket = At(fd);
        socket.address = address;
        socket.port = static_cast<std::uint16_t>((port >> 8) | (port << 8));
        socket.connectCalled = true;
        RememberError(EINPROGRESS);
        return SocketError;
    }

protected:
    int CreateSocket() override {
        if (failCreate) {
            return InvalidSocket;
        }
        const int fd = 100 + created++;
        sockets[fd] = Socket{};
        return fd;
    }
};

} // namespace vnt::test
