#include "LoopbackFixture.h"

#include "net/ProtocolLog.h"

namespace vnt::test {
namespace {

// The protocol log over a real connection: it sees the frames both ways from
// the first one on, and neither the certification's password nor a password
// change ever shows in it.
class LoopbackProtocolLogTest : public LoopbackFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(started.ok) << started.error;
        channel->SetFrameObserver(&log);
    }
    void TearDown() override { channel->SetFrameObserver(nullptr); }

    ProtocolLog log;
};

TEST_F(LoopbackProtocolLogTest, ShowsTheFramesOfAnExchangeButNoPassword) {
    ASSERT_TRUE(channel->Connect());
    const int echo = RoundTrip([&](int h) { ASSERT_TRUE(channel->AddCommand(h, "ECHO \"ciao\"")); });
    channel->CompleteRequest(echo);
    const std::string newPassword = "nuovaparola";
    RoundTrip([&](int h) { ASSERT_TRUE(channel->AddCommand(h, "CHANGEPWD \"" + newPassword + "\" ")); }, 17);

    bool sentEcho = false;
    bool receivedEcho = false;
    for (const ProtocolLogEntry& entry : log.Entries()) {
        const std::string line = FormatProtocolLogEntry(entry);
        const bool echoes = entry.firstBytes.starts_with("ECHO \"ciao\"");
        if (echoes && entry.direction == FrameDirection::Sent && entry.handle == static_cast<unsigned>(echo))
            sentEcho = true;
        if (echoes && entry.direction == FrameDirection::Received)
            receivedEcho = true;
        for (const std::string& secret : {password, newPassword})
            for (std::size_t at = 0; at + 4 <= secret.size(); ++at)
                EXPECT_EQ(line.find(secret.substr(at, 4)), std::string::npos) << line;
    }
    EXPECT_TRUE(sentEcho);
    EXPECT_TRUE(receivedEcho);
}

} // namespace
} // namespace vnt::test
