/*
 * Connects in three stages, each on its own socket: the address server names the certification
 * host, certification yields the data port, and the data connection then carries the frames.
 * Socket notifications drive it all through OnSocketMessage, and the answer read in one stage
 * opens the next. The connection state and the socket members decide which notifications still
 * count. Once data flows, ReadData splits the stream into frames and acknowledgements, while
 * SendFrame marks the point from which an acknowledgement can be expected. Failures that are
 * reported to the user or the dialog go through EndConnection.
 */
#include "net/OTcpIpChan.h"

#include <algorithm>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include "net/ChannelUi.h"
#include "net/ConnectionSettings.h"
#include "platform/Log.h"
#include "platform/Prompts.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"
#include "platform/WindowMessages.h"
#include "wire/AddressAnswer.h"
#include "wire/CertificationAnswer.h"
#include "wire/CertificationFrame.h"

namespace vnt {
namespace {

// One protocol-log line per frame: handle, packet and frame numbers always shown.
void LogFrame(const char* direction, const OFrame& frame) {
    if (log::Enabled(log::Frames)) {
        log::Stream(log::Frames) << direction << " handle " << frame.Handle() << " packet "
                                 << frame.PacketNumber() << " frame " << frame.FrameNumber()
                                 << (frame.IsLast() ? " (last)" : "") << '\n';
    }
}

void LogChannel(const char* text) {
    if (log::Enabled(log::Channel)) {
        log::Stream(log::Channel) << text << '\n';
    }
}

} // namespace

// The socket library is held by reference and must outlive the channel, because the destructor
// still closes sockets through it.
OTcpIpChan::OTcpIpChan(NetContext& net, ChannelUi& ui, OSocketLib& sockets)
    : OClientChannel(net, ui), m_sockets(sockets) {}

OTcpIpChan::~OTcpIpChan() {
    // The sockets are closed here because the base destructor runs when this class's part is
    // already gone and could no longer reach this Close.
    OTcpIpChan::Close();
}

// Returns a socket bound to no particular local address, with the port left to the system. A
// socket that cannot be bound is closed again, so callers have a single failure value to test and
// nothing to release.
int OTcpIpChan::CreateSocket() {
    const int socket = m_sockets.Socket();
    if (socket == OSocketLib::InvalidSocket) {
        return OSocketLib::InvalidSocket;
    }
    if (m_sockets.Bind(socket, 0, 0) != 0) {
        m_sockets.CloseSocket(socket);
        return OSocketLib::InvalidSocket;
    }
    return socket;
}

// Drops the connection at once. The caller's variable is reset as well, so a second call does
// nothing and late notifications for the old socket no longer match in OnSocketMessage.
void OTcpIpChan::CloseAbortively(int& socket) {
    if (socket == OSocketLib::InvalidSocket) {
        return;
    }
    // Linger switched on with a time of zero makes the close discard unsent data and reset the
    // connection instead of shutting it down in the usual exchange.
    const linger abortive{1, 0};
    m_sockets.SetSockOpt(socket, SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
    m_sockets.CloseSocket(socket);
    socket = OSocketLib::InvalidSocket;
}

// Leaves the linger option alone, so data already handed to the system can still go out after the
// close. Close uses it for the data socket.
void OTcpIpChan::CloseNormally(int& socket) {
    if (socket == OSocketLib::InvalidSocket) {
        return;
    }
    m_sockets.CloseSocket(socket);
    socket = OSocketLib::InvalidSocket;
}

void OTcpIpChan::Close() {
    CloseAbortively(m_certificationSocket);
    CloseAbortively(m_addressSocket);
    CloseNormally(m_dataSocket);
    // Part of a certification answer may have been gathered; left here, it would become the
    // beginning of the next attempt's answer.
    m_answer.clear();
    // Unloading comes last, since it releases the layer the closes above work through and hangs up
    // the dial-up line.
    m_sockets.Unload();
}

// Starts a connection to m_serverAddress and returns whether it is under way, not whether it is
// up; FD_CONNECT brings the outcome. The port is given in host order, while the address is already
// in network order.
bool OTcpIpChan::ConnectTo(int socket, std::uint32_t message, std::uint16_t port) {
    // Notifications are requested before connecting, so that a connection completed at once is
    // reported too.
    if (m_sockets.AsyncSelect(socket, m_window, message, msg::FD_CONNECT) != 0) {
        return false;
    }
    // A non-blocking connect normally returns an error meaning it is still in progress. Only other
    // errors count as a failure to start.
    if (m_sockets.Connect(socket, m_serverAddress, m_sockets.Htons(port)) != 0 &&
        !OSocketLib::IsWouldBlock(m_sockets.GetLastError())) {
        return false;
    }
    return true;
}

void OTcpIpChan::EndConnection(unsigned titleId, const std::string& text, PromptIcon icon,
                               DialogNotice notice) {
    // The dialog while connecting, the main frame once connected.
    const WindowHandle window = m_window;
    // Disconnecting comes before the message box and the notice. The window was copied first, so
    // both go to the one in use when the connection ended, whatever the teardown does to m_window.
    Disconnect();
    if (!text.empty())
        Net().prompts.ShowMessage({window, LoadString(titleId), text, icon, PromptButtons::Ok});
    if (notice == DialogNotice::Post)
        Net().queue.Post(window, msg::ConnectPhaseFourth, 0, 0);
    else if (notice == DialogNotice::Send)
        Net().queue.Send(window, msg::ConnectPhaseFourth, 0, 0);
}

// The two answer readers pass false and have the notice sent; the other callers pass true and have
// it posted.
void OTcpIpChan::FailAttempt(bool post) {
    EndConnection(ids::TitleServiceError, LoadString(ids::CannotConnect), PromptIcon::Stop,
                  post ? DialogNotice::Post : DialogNotice::Send);
}

// The address and certification stages tell the dialog. The data stage does not: FD_CLOSE is
// requested there only after the dialog has had ConnectPhaseThird.
void OTcpIpChan::ReportClosedByServer(bool tellDialog) {
    EndConnection(ids::TitleServiceMessage, LoadString(ids::ConnectionClosed), PromptIcon::Information,
                  tellDialog ? DialogNotice::Post : DialogNotice::None);
}

void OTcpIpChan::OpenConnection(WindowHandle window) {
    m_window = window;
    LogChannel("reaching the address server");
    // This call loads the socket library, and so may dial the line, before any socket is created.
    m_serverAddress = m_sockets.InetAddr(Net().settings.ServerAddress().c_str());
    // NoAddress alone may also mean that the setting is not a valid address. IsLoaded tells the
    // cases apart: with the library loaded, the code goes on and the later test ends in
    // FailAttempt, with its message.
    if (m_serverAddress == OSocketLib::NoAddress && !m_sockets.IsLoaded()) {
        // The line did not come up: no socket may be created.
        Net().queue.Post(window, msg::ConnectPhaseFourth, 0, 0);
        return;
    }
    m_addressSocket = CreateSocket();
    if (m_addressSocket == OSocketLib::InvalidSocket) {
        Net().queue.Post(window, msg::ConnectPhaseFourth, 0, 0);
        return;
    }
    if (m_serverAddress == OSocketLib::NoAddress ||
        !ConnectTo(m_addressSocket, msg::AddressSocket,
                   static_cast<std::uint16_t>(Net().settings.AddressPort()))) {
        FailAttempt(true);
        return;
    }
    SetConnectionState(ReachingAddressServer);
}

std::intptr_t OTcpIpChan::OnSocketMessage(std::uint32_t message, std::uintptr_t wParam,
                                          std::intptr_t lParam) {
    const int socket = static_cast<int>(wParam);
    const std::uint32_t event = msg::SelectEvent(lParam);
    const std::uint32_t error = msg::SelectError(lParam);
    // A notification for a socket already closed (its number may even be
    // reused) says nothing about the connection that is open now.
    if (message == msg::AddressSocket) {
        // The second test matters because InvalidSocket is -1: a notification whose socket number
        // converts to -1 would otherwise match a member that holds no socket.
        if (socket == m_addressSocket && m_addressSocket != OSocketLib::InvalidSocket) {
            OnAddressEvent(event, error);
        }
    } else if (message == msg::CertificationSocket) {
        if (GetConnectionState() == Certifying && socket == m_certificationSocket &&
            m_certificationSocket != OSocketLib::InvalidSocket) {
            OnCertificationEvent(event, error);
        }
    } else if (message == msg::DataSocket) {
        if (GetConnectionState() == Certified && socket == m_dataSocket &&
            m_dataSocket != OSocketLib::InvalidSocket) {
            OnDataEvent(event, error);
        }
    }
    return 0;
}

void OTcpIpChan::OnAddressEvent(std::uint32_t event, std::uint32_t error) {
    if (error != 0) {
        // An unreachable server: the attempt is over, and the dialog must hear of it.
        FailAttempt(true);
        return;
    }
    if (event == msg::FD_CONNECT) {
        // The connect asked for FD_CONNECT only. Nothing is sent to this server; the client just
        // waits to be told its answer is there.
        if (m_sockets.AsyncSelect(m_addressSocket, m_window, msg::AddressSocket,
                                  msg::FD_READ | msg::FD_CLOSE) != 0) {
            FailAttempt(true);
        }
    } else if (event == msg::FD_READ) {
        ReadAddress();
    } else if (event == msg::FD_CLOSE) {
        ReportClosedByServer(true);
    }
}

void OTcpIpChan::ReadAddress() {
    std::array<std::uint8_t, AddressAnswer::MaxRead> bytes{};
    const int got = m_sockets.Recv(m_addressSocket, bytes.data(), static_cast<int>(bytes.size()), 0);
    // Nothing could be read, so the socket stays open and a later notification decides what
    // happens.
    if (got <= 0) {
        return;
    }
    // Closed before the answer is used: the server hanging up after its answer would otherwise be
    // reported as a lost connection.
    CloseAbortively(m_addressSocket);
    const AddressAnswer::Result parsed =
        AddressAnswer::Parse(std::span<const std::uint8_t>(bytes.data(), static_cast<std::size_t>(got)));
    if (log::Enabled(log::Channel)) {
        log::Stream(log::Channel) << "address answer: "
                                  << (parsed.answer ? parsed.answer->address
                                                    : "malformed, " + parsed.expected)
                                  << '\n';
    }
    // The answer replaces the address server's address, so the certification and data connections
    // both go to the host it names.
    m_serverAddress =
        parsed.answer ? m_sockets.InetAddr(parsed.answer->address.c_str()) : OSocketLib::NoAddress;
    if (m_serverAddress == OSocketLib::NoAddress) {
        FailAttempt(false);
        return;
    }
    m_certificationSocket = CreateSocket();
    if (m_certificationSocket == OSocketLib::InvalidSocket) {
        Net().queue.Send(m_window, msg::ConnectPhaseFourth, 0, 0);
        return;
    }
    if (!ConnectTo(m_certificationSocket, msg::CertificationSocket,
                   static_cast<std::uint16_t>(Net().settings.CertificationPort()))) {
        FailAttempt(false);
        return;
    }
    m_answer.clear();
    // Set only once the connect is under way; from here OnSocketMessage lets certification
    // notifications through.
    SetConnectionState(Certifying);
}

void OTcpIpChan::OnCertificationEvent(std::uint32_t event, std::uint32_t error) {
    if (error != 0) {
        FailAttempt(true);
        return;
    }
    if (event == msg::FD_CONNECT) {
        // Requested before the certification frame leaves, so the answer to it cannot go
        // unnoticed.
        if (m_sockets.AsyncSelect(m_certificationSocket, m_window, msg::CertificationSocket,
                                  msg::FD_READ | msg::FD_CLOSE) != 0) {
            FailAttempt(true);
            return;
        }
        SendCertification();
    } else if (event == msg::FD_READ) {
        ReadCertificationAnswer();
    } else if (event == msg::FD_CLOSE) {
        ReportClosedByServer(true);
    }
}

void OTcpIpChan::SendCertification() {
    const std::vector<std::uint8_t> frame = CertificationFrame::For(Net().settings.CurrentSignIn());
    if (log::Enabled(log::Channel)) {
        // The frame holds the password: only its shape is logged.
        log::Stream(log::Channel) << "certification frame: code " << static_cast<int>(frame[0]) << ", "
                                  << frame.size() << " bytes, user "
                                  << Net().settings.CurrentSignIn().userName << '\n';
    }
    SendRaw(frame.data(), frame.size());
}

// Returns true only if the whole block was taken in one write: 100 bytes sent out of 140 gives
// false.
bool OTcpIpChan::SendRaw(const std::uint8_t* bytes, std::size_t count) {
    // The window is told first and the socket tested afterwards, so a socket closed while the
    // notice was handled is seen.
    Net().queue.Send(m_window, msg::ConnectPhaseSecond, 0, 0);
    if (m_certificationSocket == OSocketLib::InvalidSocket) {
        return false;
    }
    const int sent = m_sockets.Send(m_certificationSocket, bytes, static_cast<int>(count), 0);
    return sent == static_cast<int>(count);
}

void OTcpIpChan::ReadCertificationAnswer() {
    // The answer may arrive in pieces: gather it until its 128 bytes are there.
    std::array<std::uint8_t, CertificationAnswer::Size> bytes{};
    // Asks only for what is missing: with 50 bytes gathered, 78 are wanted. The count cannot reach
    // zero, because m_answer is emptied as soon as it is full.
    const std::size_t wanted = CertificationAnswer::Size - m_answer.size();
    const int got = m_sockets.Recv(m_certificationSocket, bytes.data(), static_cast<int>(wanted), 0);
    if (got <= 0) {
        return;
    }
    m_answer.insert(m_answer.end(), bytes.begin(), bytes.begin() + got);
    if (m_answer.size() < CertificationAnswer::Size) {
        return;
    }
    CloseAbortively(m_certificationSocket);
    const CertificationAnswer::Result parsed = CertificationAnswer::Parse(m_answer);
    m_answer.clear();
    if (!parsed.answer) {
        LogChannel("malformed certification answer");
        FailAttempt(false);
        return;
    }
    const CertificationAnswer& answer = *parsed.answer;
    if (!answer.IsCertified()) {
        LogChannel("certification refused");
        EndConnection(ids::TitleServiceMessage, answer.message, PromptIcon::Information, DialogNotice::Send);
        return;
    }
    LogChannel("certified; opening the data connection");
    m_dataSocket = CreateSocket();
    if (m_dataSocket != OSocketLib::InvalidSocket) {
        // Every unit is a small write answered before the next: without this
        // the kernel holds a write back for the delayed acknowledgement of the
        // last. A socket without it still works, only slower.
        const int noDelay = 1;
        m_sockets.SetSockOpt(m_dataSocket, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
    }
    // This test covers a failed CreateSocket as well as a failed connect. The address is still the
    // one from the address server; only the port comes from the certification answer.
    if (m_dataSocket == OSocketLib::InvalidSocket ||
        !ConnectTo(m_dataSocket, msg::DataSocket, answer.dataPort)) {
        FailAttempt(false);
        return;
    }
    Ui().StartServiceCounters(answer.dayCount, answer.secondsAllowance, answer.messageCount);
    Ui().ShowServiceCounters(true);
    // Data notifications are ignored until this state is set. The data connection itself is up
    // only when FD_CONNECT sets the connected flag, which is why OnTimeout looks at both.
    SetConnectionState(Certified);
}

void OTcpIpChan::OnDataEvent(std::uint32_t event, std::uint32_t error) {
    if (error != 0) {
        // Once connected, an error ends the connection without a message from here; before that it
        // is a failed attempt and the dialog must be told.
        if (IsConnected()) {
            Disconnect();
        } else {
            FailAttempt(true);
        }
        return;
    }
    switch (event) {
    case msg::FD_CONNECT: {
        // Must come before m_window changes: this notice is for the connect dialog, while all
        // later data notifications go to the main frame.
        Net().queue.Send(m_window, msg::ConnectPhaseThird, 0, 0);
        m_window = Net().mainFrame;
        if (m_sockets.AsyncSelect(m_dataSocket, m_window, msg::DataSocket,
                                  msg::FD_READ | msg::FD_WRITE | msg::FD_CLOSE) != 0) {
            Disconnect();
            return;
        }
        // Bytes and positions from an earlier connection mean nothing in the new stream. Both are
        // reset before SetConnected lets SendFrame write.
        m_decoder.Clear();
        m_acknowledgementFrom = 0;
        SetConnected(true);
        LogChannel("data connection up");
        return;
    }
    case msg::FD_WRITE:
        // Writable says nothing about the server having our last frame.
        if (!FrameInFlight()) {
            // NoRequest asks for the next frame without naming a request of its own.
            SendNext(ORequestTable::NoRequest);
        }
        return;
    case msg::FD_CLOSE:
        ReportClosedByServer(false);
        return;
    case msg::FD_READ:
        ReadData();
        return;
    default:
        return;
    }
}

// Reads what fits in the decoder, then handles each complete unit. An incomplete one stays in the
// decoder until the next notification brings more.
void OTcpIpChan::ReadData() {
    // Everything waiting is taken at once: bytes left in the socket would
    // only bring the same notification back.
    const std::span<std::uint8_t> space = m_decoder.FreeSpace();
    const int got = m_sockets.Recv(m_dataSocket, space.data(), static_cast<int>(space.size()), 0);
    if (got <= 0) {
        return;
    }
    m_decoder.Commit(static_cast<std::size_t>(got));
    const int socket = m_dataSocket;
    // Handling a unit may end the connection, for instance when sending the next frame fails. The
    // remaining bytes belong to the old socket, so the loop stops once m_dataSocket differs.
    while (socket == m_dataSocket) {
        // Bytes read before our frame left cannot be its acknowledgement.
        const bool owed = FrameInFlight() && m_decoder.Position() >= m_acknowledgementFrom;
        const std::optional<DataStreamDecoder::Unit> unit = m_decoder.Next(owed);
        if (!unit) {
            return;
        }
        if (unit->kind == DataStreamDecoder::Unit::Kind::Acknowledgement) {
            if (log::Enabled(log::Frames)) {
                log::Stream(log::Frames) << "recv ack\n";
            }
            Acknowledged();
        } else {
            DeliverFrame(unit->frame.data());
        }
    }
}

// Expects OFrame::Size bytes at wire and copies them into a frame of its own before passing it on.
void OTcpIpChan::DeliverFrame(const std::uint8_t* wire) {
    // The server waits for this byte before its next frame: it goes first.
    const std::uint8_t ack = Acknowledgement;
    // Written straight to the socket, not through SendFrame, so neither the mark nor the frame in
    // flight is affected. It is sent whether or not a request then accepts the frame.
    m_sockets.Send(m_dataSocket, &ack, 1, 0);
    OFrame frame;
    std::memcpy(frame.GetWireImage().data(), wire, OFrame::Size);
    LogFrame("recv", frame);
    FrameReceived(frame);
}

void OTcpIpChan::SendFrame(const OFrame& frame) {
    if (!IsConnected()) {
        return;
    }
    LogFrame("send", frame);
    // Taken before the write, so that bytes received up to now are not mistaken for the answer to
    // this frame.
    m_acknowledgementFrom = m_decoder.Received();
    const int sent =
        m_sockets.Send(m_dataSocket, frame.GetWireImage().data(), static_cast<int>(OFrame::Size), 0);
    if (sent < 0 && !OSocketLib::IsWouldBlock(m_sockets.GetLastError())) {
        Disconnect();
    }
}

// Ends an attempt that is still connecting, or a connection on which a request still expects an
// answer. With neither, only the countdown is disarmed.
void OTcpIpChan::OnTimeout() {
    const int state = GetConnectionState();
    // A certified state without the connected flag means the data connection is still being
    // opened. The empty text makes EndConnection skip the message box, so only the dialog hears of
    // it.
    if (state == Certifying || state == ReachingAddressServer || (state == Certified && !IsConnected())) {
        // Still connecting: the attempt is over.
        EndConnection(0, {}, PromptIcon::None, DialogNotice::Send);
    } else if (state == Certified && AnyAwaitingAnswer()) {
        EndConnection(ids::TitleClientError, LoadString(ids::TransmissionError), PromptIcon::Stop,
                      DialogNotice::None);
    }
    DisarmCountdown();
}

void OTcpIpChan::Dump(std::ostream& out) const {
    OClientChannel::Dump(out);
    // A stage without an open socket shows -1.
    out << "address socket: " << m_addressSocket << "\ncertification socket: " << m_certificationSocket
        << "\ndata socket: " << m_dataSocket << '\n';
}

} // namespace vnt
