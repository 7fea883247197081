#pragma once

#include <cstdint>
#include <optional>

#include "dialup/DialUpConnection.h"
#include "platform/MessageQueue.h"

namespace vnt {

class ConnectionSettings;

// The binding to the system's sockets: the table of socket operations the
// TCP/IP channel uses, with the failure values -1 (and 0 for the byte-order
// conversions). Loading is the moment the dial-up line is placed when UseRAS
// is on; Unload hangs it up. Sockets are non-blocking and report readiness as
// window messages through the message queue. Test doubles override the
// virtual system calls.
class OSocketLib {
public:
    static constexpr int InvalidSocket = -1;
    static constexpr int SocketError = -1;
    static constexpr std::uint32_t NoAddress = 0xFFFFFFFFu;

    OSocketLib(MessageQueue& queue, const ConnectionSettings& settings, DialUpConnection& dialUp);
    virtual ~OSocketLib();
    OSocketLib(const OSocketLib&) = delete;
    OSocketLib& operator=(const OSocketLib&) = delete;

    // Dials first when UseRAS is on; false (nothing loaded) when the line did not come up.
    bool Load();
    // Releases the sockets layer and hangs up the line placed by Load.
    void Unload();
    bool IsLoaded() const { return m_loaded; }
    bool HoldsDialUpLine() const { return m_line.has_value(); }

    // Loads first; InvalidSocket when loading or creating fails.
    int Socket();
    // Dotted IPv4 text to an address in network order; loads first; NoAddress on failure.
    std::uint32_t InetAddr(const char* text);
    // Load first; 0 when loading fails.
    std::uint32_t Htonl(std::uint32_t value);
    std::uint16_t Htons(std::uint16_t value);

    // FIONREAD only: *argument := bytes waiting.
    virtual int IoctlSocket(int socket, unsigned long command, unsigned long* argument);
    virtual int Recv(int socket, void* buffer, int length, int flags);
    virtual int Send(int socket, const void* buffer, int length, int flags);
    // events 0 stops the notifications for the socket.
    virtual int AsyncSelect(int socket, WindowHandle window, std::uint32_t message, std::uint32_t events);
    virtual int Bind(int socket, std::uint32_t addressNetOrder, std::uint16_t portNetOrder);
    virtual int SetSockOpt(int socket, int level, int name, const void* value, int length);
    virtual int CloseSocket(int socket);
    virtual int Connect(int socket, std::uint32_t addressNetOrder, std::uint16_t portNetOrder);
    // The error of the last failed operation (errno values).
    virtual int GetLastError();

    // A connect in progress or a full buffer on a non-blocking socket.
    static bool IsWouldBlock(int error);
    static constexpr unsigned long ReadableBytes = 0x541B; // FIONREAD

protected:
    virtual int CreateSocket();
    MessageQueue& Queue() { return m_queue; }
    void RememberError(int error) { m_lastError = error; }

private:
    MessageQueue& m_queue;
    const ConnectionSettings& m_settings;
    DialUpConnection& m_dialUp;
    bool m_loaded = false;
    std::optional<DialUpConnection::Handle> m_line;
    int m_lastError = 0;
};

} // namespace vnt
