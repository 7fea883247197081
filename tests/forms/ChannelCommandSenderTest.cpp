/*
 * Checks how a command sender turns a ServerRequest into a request of the channel: its name code,
 * priority, notification and packets. A RecordingChannel stands in for the network; it is switched
 * online without connecting and stores each frame it is told to send. The tests read the result
 * from two places, the channel's request table and the recorded frames. The last test leaves the
 * channel offline and expects a refusal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/run/ChannelCommandSender.h"
#include "net/ChannelUi.h"
#include "net/NetFixture.h"
#include "net/OCommunicationChannel.h"
#include "net/ODataPacket.h"
#include "platform/WindowMessages.h"

namespace vnt {
namespace {

class NoChannelUi : public ChannelUi {
public:
    // Answering false keeps an offline channel offline, which the last test relies on.
    bool RunConnectDialog(OCommunicationChannel&) override { return false; }
    void StartServiceCounters(std::uint16_t, std::uint16_t, std::uint16_t) override {}
    void ShowServiceCounters(bool) override {}
    bool IsMainFormRoomOpen() override { return false; }
    void CloseOfflineReader() override {}
    void RunStartupScript(const std::string&) override {}
    void PlayDefaultSound() override {}
};

// A channel that is connected from the start and keeps the frames it sends.
class RecordingChannel : public OCommunicationChannel {
public:
    using OCommunicationChannel::OCommunicationChannel;
    void OpenConnection(WindowHandle) override {}
    void SendFrame(const OFrame& frame) override { sent.push_back(frame); }
    // Sets the connected state directly, as OpenConnection does nothing here.
    void GoOnline() { SetConnected(true); }

    std::vector<OFrame> sent;
};

class ChannelCommandSenderTest : public testing::Test {
protected:
    ChannelCommandSenderTest() { m_channel.GoOnline(); }

    // Walks the table from handle 1 and returns the one request that is not free, or null when
    // there is none. A second one fails the test without stopping it, and the later request is
    // returned.
    const ORequest* OnlyRequest() const {
        const ORequest* found = nullptr;
        for (int handle = 1; handle < ORequestTable::Size; ++handle) {
            const ORequest& request = m_channel.Requests().Get(static_cast<unsigned>(handle));
            if (request.GetState() != ORequest::Free) {
                EXPECT_EQ(found, nullptr) << "more than one request";
                found = &request;
            }
        }
        return found;
    }

    // Order matters: the channel is built from the peer and the UI, and the sender from the
    // channel.
    test::NetPeer m_peer;
    NoChannelUi m_ui;
    RecordingChannel m_channel{m_peer.context, m_ui};
    ChannelCommandSender m_sender{m_channel, m_peer.mainFrame};
};

TEST_F(ChannelCommandSenderTest, CollectedCommandsBecomeOneInterpreterRequest) {
    ServerRequest request;
    request.name = request::Interpreter;
    request.command = "GO CINEMA\nRETRIEVEMAIL\n";
    ASSERT_TRUE(m_sender.Send(request));

    const ORequest* sent = OnlyRequest();
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->GetKind(), ORequest::ClientKind);
    EXPECT_EQ(sent->GetNameCode(), 19);
    EXPECT_EQ(sent->GetPriority(), 4u);
    EXPECT_TRUE(sent->WaitsForAnswer());
    // notifyMessage was left unset, so this is the default; the next test sets its own.
    EXPECT_EQ(sent->GetNotificationMessage(), msg::RequestNotify);
    EXPECT_EQ(sent->GetNotificationWindow(), m_peer.mainFrame);
    // One short command travels as one frame, which now waits for the answer.
    ASSERT_EQ(m_channel.sent.size(), 1u);
    const auto& wire = m_channel.sent[0].GetWireImage();
    const std::string image(reinterpret_cast<const char*>(wire.data()), wire.size());
    EXPECT_NE(image.find(request.command), std::string::npos);
}

TEST_F(ChannelCommandSenderTest, DataPacketsFollowTheCommandWithTheirTags) {
    ServerRequest request;
    request.name = request::InterpreterChecked(1);
    request.command = "INSERTFORM 7";
    // The length 7 is given because the bytes contain zeros, where a plain literal would end.
    request.data.push_back({9, std::string("\x38\x04\x00\x07\x00\x00\x00", 7)});
    request.notifyMessage = msg::RequestNotify + 1;
    ASSERT_TRUE(m_sender.Send(request));

    const ORequest* sent = OnlyRequest();
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->GetNameCode(), 21);
    EXPECT_EQ(sent->GetNotificationMessage(), msg::RequestNotify + 1);
    ASSERT_EQ(sent->Packets().size(), 2u);
    // The cast relies on the packet order: command first, data second.
    const auto& data = static_cast<const ODataPacket&>(*sent->Packets()[1]);
    EXPECT_EQ(data.GetTag(), 9);
    EXPECT_EQ(data.GetData(), request.data[0].bytes);
}

TEST_F(ChannelCommandSenderTest, CheckedNameIsRefusedWhileOneIsRunning) {
    ServerRequest request;
    request.name = request::InterpreterChecked(2); // GO of a form control
    request.command = "GO 12";
    ASSERT_TRUE(m_sender.Send(request));
    // The first request has had no answer, so its checked name is still taken. OnlyRequest then
    // shows that the refusal left no second request behind.
    EXPECT_FALSE(m_sender.Send(request));
    EXPECT_NE(OnlyRequest(), nullptr);
}

TEST_F(ChannelCommandSenderTest, UncheckedNameIsSentAgain) {
    ServerRequest request;
    request.name = request::Interpreter;
    request.command = "GO A";
    ASSERT_TRUE(m_sender.Send(request));
    // Two requests are now open, so OnlyRequest would fail here.
    EXPECT_TRUE(m_sender.Send(request));
}

// Does without the fixture, whose constructor would put the channel online.
TEST(ChannelCommandSenderOffline, NothingIsSentWhenTheUserStaysOffline) {
    test::NetPeer peer;
    NoChannelUi ui;
    RecordingChannel channel(peer.context, ui);
    ChannelCommandSender sender(channel, peer.mainFrame);
    ServerRequest request;
    request.name = request::Interpreter;
    request.command = "GO A";
    EXPECT_FALSE(sender.Send(request));
    EXPECT_TRUE(channel.sent.empty());
}

} // namespace
} // namespace vnt
