/*
 * Sends a request with a command, data, a file and an item from one peer's table to another's and
 * compares what arrives. The sender hands out one frame at a time, each is taken over the wire
 * form into the receiving table under the same handle, and the results are read from the answered
 * request and from the receiver's folders.
 */
#include <gtest/gtest.h>

#include <string>

#include "NetFixture.h"
#include "net/OFilePacket.h"
#include "net/OItemPacket.h"

namespace vnt::test {
namespace {

// The four lengths are set separately because each packet type has a different amount of room in
// its first frame.
struct RoundTripCase {
    const char* name;
    std::size_t commandLength;
    std::size_t dataLength;
    std::size_t fileLength;
    std::size_t itemLength;
};

class RequestRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {
protected:
    NetPeer sender;
    NetPeer receiver;
    // Only the server sends items; the test plays it with an environment of its own.
    InstallerLocationNotice senderNotice{sender.context};
    PacketEnvironment senderEnvironment{sender.context, senderNotice, {}};
};

// What one table cuts into frames, another reassembles byte for byte.
TEST_P(RequestRoundTripTest, EveryPacketTypeComesBackTheSame) {
    const RoundTripCase& row = GetParam();
    ORequestTable& out = sender.Table();
    const int handle = out.CreateRequest(2, 26, 2);
    ORequest& request = out.Get(handle);
    const std::string command = Pattern(row.commandLength);
    // Each content starts at another point of the pattern, so packets that were mixed up can show
    // in the comparison.
    const std::string data = Pattern(row.dataLength + 3).substr(3);
    const std::string file = Pattern(row.fileLength + 5).substr(5);
    const std::string item = Pattern(row.itemLength + 7).substr(7);
    WriteFile(sender.Root() / "file.bin", file);
    WriteFile(sender.Root() / "item.bin", item);

    ASSERT_TRUE(request.AddData(data.data(), data.size(), 0x5A));
    ASSERT_TRUE(request.AddFile(sender.Root() / "file.bin", "Allegato.ZIP"));
    auto itemPacket = std::make_unique<OItemPacket>(senderEnvironment);
    itemPacket->SetItemNumber(4242);
    ASSERT_TRUE(itemPacket->SetSource(sender.Root() / "item.bin"));
    ASSERT_TRUE(request.AddPacket(std::move(itemPacket)));
    ASSERT_TRUE(request.AddCommand(command));
    // No answer is awaited, so the request completes with its last frame and the loop below then
    // gets an empty result and stops.
    request.Prepare(false, 0, NoWindow);
    request.SetState(ORequest::Sending);

    ORequestTable& in = receiver.Table();
    int frames = 0;
    for (auto frame = request.NextFrame(handle); frame; frame = request.NextFrame(handle)) {
        ++frames;
        ASSERT_TRUE(in.FrameReceived(OverTheWire(*frame)));
    }
    // Guards against a loop that never ran, in which case the checks inside it would have tested
    // nothing.
    ASSERT_GT(frames, 0);
    const ORequest& answer = in.Get(handle);
    // The request stays in this state because a command came with it. The four packets are known
    // from the count in the first header.
    ASSERT_EQ(answer.GetState(), ORequest::Answered);
    EXPECT_EQ(answer.GetPriority(), 2u);
    EXPECT_EQ(answer.GetExpectedPackets(), 4);
    EXPECT_EQ(answer.GetCommandText(), command);
    ASSERT_NE(answer.GetDataByTag(0x5A), nullptr);
    EXPECT_EQ(*answer.GetDataByTag(0x5A), data);
    EXPECT_EQ(ReadFile(receiver.ClientDir() / "DLOAD" / "Allegato.ZIP"), file);
    EXPECT_EQ(ReadFile(receiver.ClientDir() / "ITEMS" / "4242.ITM"), item);
}

// The second row fills each first frame exactly: the 12-character file name leaves 512 - 11 - 12 =
// 489 bytes. The third row adds one byte to each, which forces a second frame.
INSTANTIATE_TEST_SUITE_P(Rows, RequestRoundTripTest,
                         ::testing::Values(RoundTripCase{"one_byte_each", 1, 1, 1, 1},
                                           RoundTripCase{"first_frames_exactly_full", 502, 501, 489, 498},
                                           RoundTripCase{"one_past_first_frames", 503, 502, 490, 499},
                                           RoundTripCase{"several_frames", 1010, 5000, 12345, 2000}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vnt::test
