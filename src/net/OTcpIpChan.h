#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "net/DataStreamDecoder.h"
#include "net/OClientChannel.h"
#include "net/OSocketLib.h"
#include "platform/Prompts.h"

namespace vnt {

// The channel over TCP/IP: the address server names the certification
// server, which checks the user and names the data connection's port; the
// data connection then carries frames, each answered by the byte 0x40. All
// sockets are non-blocking and report through asynchronous select, to the
// connect dialog while connecting and to the main frame afterwards.
class OTcpIpChan : public OClientChannel {
public:
    static constexpr std::uint8_t Acknowledgement = DataStreamDecoder::Acknowledgement;

    OTcpIpChan(NetContext& net, ChannelUi& ui, OSocketLib& sockets);
    ~OTcpIpChan() override;

    void OnTimeout() override;
    std::intptr_t OnSocketMessage(std::uint32_t message, std::uintptr_t wParam,
                                  std::intptr_t lParam) override;
    void Close() override;
    void OpenConnection(WindowHandle window) override;
    void SendFrame(const OFrame& frame) override;
    bool SendRaw(const std::uint8_t* bytes, std::size_t count) override;
    void Dump(std::ostream& out) const override;

    void SendCertification();

    int AddressSocket() const { return m_addressSocket; }
    int CertificationSocket() const { return m_certificationSocket; }
    int DataSocket() const { return m_dataSocket; }
    WindowHandle NotificationWindow() const { return m_window; }

private:
    int CreateSocket();
    void CloseAbortively(int& socket);
    void CloseNormally(int& socket);
    // How the connect dialog learns that an attempt is over, if at all.
    enum class DialogNotice { None, Post, Send };
    // Every way a connection or an attempt ends badly: the sockets close, the
    // user reads why (no box when text is empty), and a dialog still waiting
    // for the attempt is told it failed.
    void EndConnection(unsigned titleId, const std::string& text, PromptIcon icon, DialogNotice notice);
    // Disconnects, shows 10003/10019 and tells the dialog the attempt failed.
    void FailAttempt(bool post);
    void ReportClosedByServer(bool tellDialog);
    bool ConnectTo(int socket, std::uint32_t message, std::uint16_t port);

    void OnAddressEvent(std::uint32_t event, std::uint32_t error);
    void ReadAddress();
    void OnCertificationEvent(std::uint32_t event, std::uint32_t error);
    void ReadCertificationAnswer();
    void OnDataEvent(std::uint32_t event, std::uint32_t error);
    void ReadData();
    void DeliverFrame(const std::uint8_t* wire);

    OSocketLib& m_sockets;
    int m_certificationSocket = OSocketLib::InvalidSocket;
    int m_addressSocket = OSocketLib::InvalidSocket;
    int m_dataSocket = OSocketLib::InvalidSocket;
    std::uint32_t m_serverAddress = 0;
    WindowHandle m_window = NoWindow;
    DataStreamDecoder m_decoder;
    // Stream offset from which the acknowledgement of our frame may come.
    std::uint64_t m_acknowledgementFrom = 0;
    // The certification answer as far as it has arrived.
    std::vector<std::uint8_t> m_answer;
};

} // namespace vnt
