/*
 * Lets tests run a TCP/IP channel from the start of an attempt to data traffic without a network:
 * sockets, message queue, prompts and dial-up line are fakes, and a test frame stands in for the
 * main window. The helpers speak the service's side in a fixed order, address server,
 * certification server, data connection, and run the queue after each step so that the channel
 * reacts before the next one. Messages for the data socket go from the queue to the frame, which
 * passes them to the channel. The derived fixture does all this in its constructor, so its tests
 * begin with an open data connection.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ChannelFakeSockets.h"
#include "NetFixture.h"
#include "dialup/DialUpConnection.h"
#include "wire/CertificationAnswer.h"
#include "net/ChannelUi.h"
#include "net/ConnectAttempt.h"
#include "net/MainFrameIndicators.h"
#include "net/OTcpIpChan.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"
#include "platform/WindowMessages.h"

namespace vnt::test {

// A dial-up line that comes up or not, as the test says, and counts its calls.
class ChannelTestDialUp : public DialUpConnection {
public:
    bool lineComes = true;
    int dials = 0;
    int hangUps = 0;
    std::optional<Handle> Dial() override {
        ++dials;
        // HangUp ignores the handle it gets, so tests learn how often the line was dropped, not
        // whether the handle from here came back.
        return lineComes ? std::optional<Handle>(7) : std::nullopt;
    }
    void HangUp(Handle) override { ++hangUps; }
};

// The main frame as the channel meets it: indicators, counters, the connect
// dialog (driven by a test function), and the relay of data-socket messages.
class ChannelTestFrame : public MessageTarget, public MainFrameIndicators, public ChannelUi {
public:
    OCommunicationChannel* channel = nullptr;
    std::function<bool(OCommunicationChannel&)> dialog;
    bool online = false, waiting = false, transfer = false;
    struct Counters {
        std::uint16_t days, seconds, messages;
    };
    std::vector<Counters> counters;
    std::vector<std::string> scripts;
    std::vector<std::uintptr_t> commands; // lParam of each WM_COMMAND 101
    bool mainFormOpen = false;
    int offlineReaderCloses = 0;
    int sounds = 0;

    std::intptr_t HandleMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override {
        if (message == msg::DataSocket && channel != nullptr) {
            return channel->OnSocketMessage(message, wParam, lParam);
        }
        if (message == msg::WM_COMMAND && wParam == msg::CommandRunReceived) {
            commands.push_back(static_cast<std::uintptr_t>(lParam));
        }
        return 0;
    }
    void SetOnlineIndicator(bool on) override { online = on; }
    void SetWaitingIndicator(bool on) override { waiting = on; }
    void SetTransferIndicator(bool on) override { transfer = on; }
    bool RunConnectDialog(OCommunicationChannel& c) override { return dialog ? dialog(c) : false; }
    void StartServiceCounters(std::uint16_t d, std::uint16_t s, std::uint16_t m) override {
        counters.push_back({d, s, m});
    }
    void ShowServiceCounters(bool) override {}
    bool IsMainFormRoomOpen() override { return mainFormOpen; }
    void CloseOfflineReader() override { ++offlineReaderCloses; }
    void RunStartupScript(const std::string& script) override { scripts.push_back(script); }
    void PlayDefaultSound() override { ++sounds; }
};

// A TCP/IP channel over fake sockets, with helpers that play the service's
// side of each step of the conversation.
class ChannelFixture : public ::testing::Test {
protected:
    static constexpr std::uint16_t DataPort = 4242;
    static constexpr const char* CertificationHost = "10.1.2.3";

    ChannelFixture()
        : sockets(peer.queue, peer.connection, dialUp), context{peer.queue,       peer.prompts, peer.connection, peer.connection,
                                                              peer.directories, NoWindow,     &frame} {
        // context is built with NoWindow because the frame has no handle before it is registered.
        // The real handle has to be in place here, before the channel is built from context.
        context.mainFrame = peer.queue.Register(frame);
        auto& profile = peer.settings.Profile();
        profile.WriteString("System", "TcpipAddr", "192.168.7.1");
        profile.WriteString("User", "Username", "mario");
        profile.WriteInt("User", "AlreadyCertified", 1);
        profile.WriteInt("System", "Sound", 0);
        peer.settings.Load();
        channel = std::make_unique<OTcpIpChan>(context, frame, sockets);
        frame.channel = channel.get();
    }
    ~ChannelFixture() override {
        // Left to the members, the channel would die after this body, when the frame is already
        // unregistered. Resetting it first keeps its window valid to the end.
        channel.reset();
        peer.queue.Unregister(context.mainFrame);
    }

    PolledMessageQueue& Queue() { return peer.queue; }
    ScriptedPrompts& Prompts() { return peer.prompts; }
    void Pump() { peer.queue.PumpAll(); }

    static CertificationAnswer Certified(std::uint16_t days = 3, std::uint16_t seconds = 90,
                                         std::uint16_t messages = 12) {
        CertificationAnswer answer;
        answer.verdict = CertificationAnswer::Certified;
        answer.dayCount = days;
        answer.secondsAllowance = seconds;
        answer.messageCount = messages;
        // ConnectAll looks the data socket up under this same port, so an answer made by hand has
        // to carry it too.
        answer.dataPort = DataPort;
        return answer;
    }
    static std::string Bytes(const CertificationAnswer& answer) {
        const auto wire = answer.Encode();
        return std::string(wire.begin(), wire.end());
    }

    // Starts an attempt and plays the address server; returns the certification socket.
    int ReachCertificationServer(ConnectAttempt& attempt) {
        // EXPECT rather than ASSERT, since an ASSERT can return only from a void function and this
        // one hands back a socket.
        EXPECT_TRUE(attempt.Start("mario", "segreto"));
        Pump();
        const int address = sockets.ByPort(778);
        sockets.Notify(address, msg::FD_CONNECT);
        Pump();
        sockets.Inject(address, std::string(CertificationHost) + '\0');
        sockets.Notify(address, msg::FD_READ);
        Pump();
        // The channel learns this host from the zero-terminated name above, which is why the queue
        // is run before the socket is looked up.
        const int certification = sockets.ByPort(789);
        sockets.Notify(certification, msg::FD_CONNECT);
        Pump();
        return certification;
    }
    // Plays the whole connection; returns the data socket.
    int ConnectAll(ConnectAttempt& attempt, const CertificationAnswer& answer = Certified()) {
        const int certification = ReachCertificationServer(attempt);
        sockets.Inject(certification, Bytes(answer));
        sockets.Notify(certification, msg::FD_READ);
        Pump();
        const int data = sockets.ByPort(DataPort);
        // Without a socket on the data port there is nothing to connect; the negative number goes
        // back to the caller as the sign of it.
        if (data < 0) {
            return data;
        }
        sockets.Notify(data, msg::FD_CONNECT);
        Pump();
        return data;
    }

    bool ShowedText(const std::string& text) const {
        for (const auto& message : peer.prompts.Messages()) {
            if (message.text == text) {
                return true;
            }
        }
        return false;
    }

    // The order matters: sockets is built from peer and dialUp, context from peer and frame, and
    // channel from context, frame and sockets, so each one comes after what it uses and is
    // destroyed before it.
    NetPeer peer;
    ChannelTestDialUp dialUp;
    ChannelFakeSockets sockets;
    ChannelTestFrame frame;
    NetContext context;
    std::unique_ptr<OTcpIpChan> channel;
};

// A channel already connected, for the conversation on the data connection.
class ConnectedChannelFixture : public ChannelFixture {
protected:
    ConnectedChannelFixture() {
        attempt = std::make_unique<ConnectAttempt>(*channel, context);
        data = ConnectAll(*attempt);
        // Throws away what was written while connecting, so that the first SentFrames returns
        // frames of the test alone.
        sockets.TakeOutput(data);
    }

    // Submits a one-command request and returns its handle.
    int SubmitCommand(int nameCode, unsigned priority, const std::string& text, bool waits = true) {
        const int handle = channel->CreateRequest(ORequest::ClientKind, nameCode, priority);
        EXPECT_GE(handle, 1);
        EXPECT_TRUE(channel->AddCommand(handle, text));
        channel->Submit(handle, waits, 0, NoWindow);
        return handle;
    }
    // The frames the channel wrote since the last call.
    std::vector<OFrame> SentFrames() {
        const std::string out = sockets.TakeOutput(data);
        std::vector<OFrame> frames;
        // A tail shorter than a frame is left out: with 512-byte frames, 1100 bytes give two
        // frames and the last 76 are dropped.
        for (std::size_t at = 0; at + OFrame::Size <= out.size(); at += OFrame::Size) {
            OFrame frame;
            std::memcpy(frame.GetWireImage().data(), out.data() + at, OFrame::Size);
            frames.push_back(frame);
        }
        return frames;
    }
    void Acknowledge() {
        sockets.Inject(data, std::string(1, '\x40'));
        sockets.Notify(data, msg::FD_READ);
        Pump();
    }
    static std::string Wire(const OFrame& frame) {
        return std::string(frame.GetWireImage().begin(), frame.GetWireImage().end());
    }
    // A one-frame command answer under a handle.
    static OFrame CommandAnswer(unsigned handle, const std::string& text) {
        // Frame 0 of packet 0, with a packet count of 1 and priority 4. text must fit the 502 free
        // bytes of a first command frame.
        OFrame frame(handle, 0, 0, OFrame::Command, 1, 4);
        frame.SetLength(static_cast<std::uint32_t>(text.size()));
        std::memcpy(frame.FreeArea(), text.data(), text.size());
        frame.MarkLast();
        return frame;
    }

    // Belongs to the derived class, so it is destroyed before the base destructor resets the
    // channel it refers to.
    std::unique_ptr<ConnectAttempt> attempt;
    int data = -1;
};

} // namespace vnt::test
