#pragma once

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "e2e/LoopbackService.h"
#include "wire/CertificationAnswer.h"
#include "wire/OFrame.h"

namespace vnt::test {

// The wire image of one packet as a hostile service would send it: the
// declared length is whatever the scenario says, the frames carry content
// until it runs out and the last one is marked.
inline std::string PacketWire(unsigned handle, unsigned type, std::string_view content,
                              std::uint32_t declared, std::string_view fileName = {},
                              unsigned packetNumber = 0, unsigned count = 1, std::uint8_t tag = 0) {
    std::string wire;
    std::size_t done = 0;
    for (std::uint32_t number = 0;; ++number) {
        OFrame frame(handle, packetNumber, number, type, count, 4);
        if (number == 0) {
            if (type == OFrame::File)
                frame.SetFileName(fileName);
            frame.SetTag(tag);
            frame.SetLength(declared);
        }
        const std::size_t piece = std::min(frame.GetCapacity(), content.size() - done);
        std::memcpy(frame.FreeArea(), content.data() + done, piece);
        done += piece;
        if (done == content.size())
            frame.MarkLast();
        wire.append(frame.GetWireImage().begin(), frame.GetWireImage().end());
        if (done == content.size())
            return wire;
    }
}

// The three hosts of a service that answers the address and certification
// steps as the scenario says and then plays the data connection by hand.
// Everything is non-blocking: the test's thread runs the client in between.
class HostileService {
public:
    enum class AddressStep { Answer, CloseAtOnce, Garbage };
    enum class CertificationStep { Certify, CloseAtOnce, HalfAnswer };

    AddressStep addressStep = AddressStep::Answer;
    CertificationStep certificationStep = CertificationStep::Certify;
    // Every whole frame the client sends is acknowledged at once.
    bool acknowledgeClient = true;
    // When set, each whole request of the client gets these bytes back: its
    // handle and the text of its first frame.
    std::function<std::string(unsigned handle, const std::string& text)> answerRequests;

    ~HostileService() { CloseAll(); }

    int AddressPort() const { return m_address.Port(); }
    int CertificationPort() const { return m_certification.Port(); }
    bool DataConnected() const { return m_data >= 0; }
    std::size_t FramesFromClient() const { return m_framesFromClient; }
    std::size_t AcknowledgementsFromClient() const { return m_acknowledgements; }

    // One turn: accepts and answers what is waiting, sends what is queued and
    // takes in what the client sent.
    void Serve() {
        if (const int fd = m_address.Accept(0); fd >= 0) {
            if (addressStep == AddressStep::Answer)
                WriteBytes(fd, std::string("127.0.0.1") + '\0');
            else if (addressStep == AddressStep::Garbage)
                WriteBytes(fd, std::string(600, '\x9C'));
            ::close(fd);
        }
        if (m_certificationFd < 0 && (m_certificationFd = m_certification.Accept(0)) >= 0)
            ::fcntl(m_certificationFd, F_SETFL, ::fcntl(m_certificationFd, F_GETFL) | O_NONBLOCK);
        if (m_certificationFd >= 0)
            AnswerCertification();
        if (m_data < 0 && (m_data = m_dataListener.Accept(0)) >= 0)
            ::fcntl(m_data, F_SETFL, ::fcntl(m_data, F_GETFL) | O_NONBLOCK);
        if (m_data < 0)
            return;
        Flush();
        TakeIn();
    }

    void Send(std::string_view bytes) { m_outgoing.append(bytes); }
    bool AllSent() const { return m_outgoing.empty(); }
    // Content of every whole frame the client sent, in order.
    const std::string& ClientFrames() const { return m_clientFrames; }
    void CloseData() {
        if (m_data >= 0)
            ::close(m_data);
        m_data = -1;
        m_outgoing.clear();
        m_partial.clear();
    }
    void CloseAll() {
        CloseData();
        if (m_certificationFd >= 0)
            ::close(m_certificationFd);
        m_certificationFd = -1;
    }

private:
    // The sign-in is read as it comes, then answered as the scenario says.
    void AnswerCertification() {
        char buffer[64];
        const ssize_t got = ::recv(m_certificationFd, buffer, sizeof buffer, 0);
        if (got > 0)
            m_signIn += static_cast<std::size_t>(got);
        if (got == 0 || m_signIn >= 45) {
            CertificationAnswer answer;
            answer.verdict = CertificationAnswer::Certified;
            answer.secondsAllowance = 65535;
            answer.dataPort = static_cast<std::uint16_t>(m_dataListener.Port());
            const auto wire = answer.Encode();
            if (certificationStep == CertificationStep::Certify)
                WriteBytes(m_certificationFd, std::string(wire.begin(), wire.end()));
            else if (certificationStep == CertificationStep::HalfAnswer)
                WriteBytes(m_certificationFd, std::string(wire.begin(), wire.begin() + 60));
            ::close(m_certificationFd);
            m_certificationFd = -1;
            m_signIn = 0;
        }
    }
    void TakeRequestFrame() {
        OFrame frame;
        std::memcpy(frame.GetWireImage().data(), m_partial.data(), OFrame::Size);
        const unsigned handle = frame.Handle();
        // A packet of one frame has its header in a frame numbered last.
        const bool header = frame.FrameNumber() == 0 || (frame.IsLast() && !m_inPacket[handle]);
        m_inPacket[handle] = !frame.IsLast();
        if (header && frame.PacketNumber() == 0) {
            const std::size_t offset = OFrame::Size - OFrame::FirstFrameCapacity(frame.HeaderType());
            const std::size_t length = std::min<std::size_t>(frame.HeaderLength(), OFrame::Size - offset);
            m_requests[handle] = {frame.HeaderPacketCount(), m_partial.substr(offset, length)};
        }
        const auto request = m_requests.find(handle);
        if (answerRequests && frame.IsLast() && request != m_requests.end() &&
            frame.PacketNumber() + 1 >= request->second.first) {
            m_outgoing += answerRequests(handle, request->second.second);
            m_requests.erase(request);
        }
    }
    void Flush() {
        while (!m_outgoing.empty()) {
            const ssize_t sent = ::send(m_data, m_outgoing.data(), m_outgoing.size(), MSG_NOSIGNAL);
            if (sent <= 0)
                return;
            m_outgoing.erase(0, static_cast<std::size_t>(sent));
        }
    }
    void TakeIn() {
        char buffer[4096];
        for (;;) {
            const ssize_t got = ::recv(m_data, buffer, sizeof buffer, 0);
            if (got <= 0)
                return;
            for (ssize_t i = 0; i < got; ++i) {
                // A unit that starts with the acknowledgement byte is one.
                if (m_partial.empty() && buffer[i] == '\x40') {
                    ++m_acknowledgements;
                    continue;
                }
                m_partial += buffer[i];
                if (m_partial.size() == OFrame::Size) {
                    ++m_framesFromClient;
                    m_clientFrames += m_partial;
                    TakeRequestFrame();
                    m_partial.clear();
                    if (acknowledgeClient)
                        m_outgoing += '\x40';
                }
            }
        }
    }

    Listener m_address, m_certification, m_dataListener;
    int m_data = -1;
    int m_certificationFd = -1;
    std::size_t m_signIn = 0;
    std::string m_outgoing;
    std::string m_partial;
    std::string m_clientFrames;
    std::map<unsigned, std::pair<unsigned, std::string>> m_requests; // packet count, text
    std::map<unsigned, bool> m_inPacket;
    std::size_t m_framesFromClient = 0;
    std::size_t m_acknowledgements = 0;
};

} // namespace vnt::test
