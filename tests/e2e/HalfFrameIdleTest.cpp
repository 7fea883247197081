// The client over real loopback sockets against a service that holds a frame
// half sent: the bytes that came are taken from the socket at once, so its
// readiness is not reported again and again while the rest is awaited.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "LoopbackService.h"
#include "dialup/ImmediateDialUp.h"
#include "net/ChannelFixture.h"
#include "net/ConnectAttempt.h"
#include "net/OSocketLib.h"
#include "net/OTcpIpChan.h"
#include "wire/CertificationAnswer.h"

namespace vnt::test {
namespace {

// Client and service share one thread here, so neither side may wait long for the other: the
// service accepts without blocking, and Step moves the client on.
class HalfFrameIdleTest : public ::testing::Test {
protected:
    HalfFrameIdleTest()
        : sockets(peer.queue, peer.connection, dialUp),
          context{peer.queue,       peer.prompts, peer.connection, peer.connection,
                  peer.directories, NoWindow,     &frame} {
        // The context is built with NoWindow because the handle exists only after registration. It
        // is filled in before the channel is created from the context.
        context.mainFrame = peer.queue.Register(frame);
        auto& profile = peer.settings.Profile();
        profile.WriteString("System", "TcpipAddr", "127.0.0.1");
        profile.WriteInt("System", "AddressPort", address.Port());
        profile.WriteInt("System", "CertificationPort", certification.Port());
        profile.WriteInt("System", "UseRAS", 0);
        profile.WriteString("User", "Username", "mario");
        profile.WriteInt("User", "AlreadyCertified", 1);
        // Comes after the writes above, so that the settings pick up the loopback address and the
        // listeners' ports.
        peer.settings.Load();
        channel = std::make_unique<OTcpIpChan>(context, frame, sockets);
        frame.channel = channel.get();
        // Counts the read notices of the data socket as the queue delivers them; this count is
        // what the test measures.
        peer.queue.SetDeliveryHook([this](const PolledMessageQueue::Message& message) {
            if (message.message == msg::DataSocket && msg::SelectEvent(message.lParam) == msg::FD_READ) {
                ++readNotices;
            }
        });
    }
    // The channel goes first, while the main frame's handle is still registered. A descriptor of
    // -1 was never accepted and is skipped.
    ~HalfFrameIdleTest() override {
        channel.reset();
        peer.queue.Unregister(context.mainFrame);
        for (int fd : {served, dataServed}) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
    }

    // Sockets are polled before messages are delivered, so a notice raised by the poll is handled
    // in the same step.
    void Step() {
        peer.queue.PumpSockets(5);
        peer.queue.PumpAll();
    }
    // Plays the address and certification servers and accepts the data connection.
    bool ConnectThroughTheService() {
        ConnectAttempt attempt(*channel, context);
        attempt.Start("mario", "segreto");
        // An idle step waits about 5 ms, so 400 steps give a stuck attempt roughly two seconds.
        for (int step = 0; step < 400 && !attempt.Finished(); ++step) {
            // Once served holds a descriptor, the first condition stops further accepts, and the
            // address is sent once.
            if (served < 0 && (served = address.Accept(0)) >= 0) {
                WriteBytes(served, std::string("127.0.0.1") + '\0');
            }
            if (const int fd = certification.Accept(0); fd >= 0) {
                ReadBytes(fd, 45, 2000);
                CertificationAnswer answer;
                answer.verdict = CertificationAnswer::Certified;
                answer.secondsAllowance = 65535;
                // The client learns the data port from this answer, so it must be the one the data
                // listener really has.
                answer.dataPort = static_cast<std::uint16_t>(data.Port());
                const auto wire = answer.Encode();
                WriteBytes(fd, std::string(wire.begin(), wire.end()));
                ::close(fd);
            }
            if (dataServed < 0) {
                dataServed = data.Accept(0);
            }
            Step();
        }
        // The outcome alone is not enough, because the test goes on to write to dataServed.
        return attempt.GetOutcome() == ConnectAttempt::Outcome::Certified && dataServed >= 0;
    }

    NetPeer peer;
    ImmediateDialUp dialUp;
    OSocketLib sockets;
    ChannelTestFrame frame;
    NetContext context;
    std::unique_ptr<OTcpIpChan> channel;
    Listener address, certification, data;
    int served = -1;
    int dataServed = -1;
    // Counts from the start of the connection and is not reset before the half frame is sent.
    int readNotices = 0;
};

TEST_F(HalfFrameIdleTest, HalfAFrameIsReadOnceAndTheRestCompletesIt) {
    ASSERT_TRUE(ConnectThroughTheService());
    OFrame answer(9, 0, 0, OFrame::Command, 1, 4);
    answer.SetLength(4);
    std::memcpy(answer.FreeArea(), "NOTA", 4);
    answer.MarkLast();
    const std::string wire(answer.GetWireImage().begin(), answer.GetWireImage().end());

    // Splits the image at byte 300. The frame is incomplete until the remaining bytes follow, so
    // no command may reach the frame window yet.
    WriteBytes(dataServed, wire.substr(0, 300));
    for (int step = 0; step < 60; ++step) { // about 300 ms of an idle client
        Step();
    }
    // Before the rest arrives there is nothing to do: one notice, not one per poll.
    EXPECT_LE(readNotices, 2);
    EXPECT_TRUE(frame.commands.empty());

    WriteBytes(dataServed, wire.substr(300));
    // Stops at the first command, or after about a second without one, which the size check then
    // reports.
    for (int step = 0; step < 200 && frame.commands.empty(); ++step) {
        Step();
    }
    ASSERT_EQ(frame.commands.size(), 1u);
    // The recorded value is not the text itself but the number by which the channel hands it out.
    EXPECT_EQ(channel->GetCommandText(static_cast<int>(frame.commands[0])), "NOTA");
    // Nothing was read from this connection before, so this is the first byte the client sent on
    // it: its reply to the completed frame.
    EXPECT_EQ(ReadBytes(dataServed, 1, 2000), std::string(1, '\x40'));
}

} // namespace
} // namespace vnt::test
