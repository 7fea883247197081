/*
 * Connects the real client channel to a server in the same thread, covering success, refusal,
 * first registration and an absent server. The fixture has already started the server, added the
 * user mario and written the profile. A test changes what it needs and calls Connect, whose dialog
 * callback steps both sides until the certification attempt finishes.
 */
#include "LoopbackFixture.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include "platform/Resources.h"
#include "platform/StringIds.h"
#include "wire/CertificationFrame.h"

namespace vnt::test {
namespace {

class LoopbackConnectTest : public LoopbackFixture {};

TEST_F(LoopbackConnectTest, CertifiesAndOpensTheDataConnection) {
    ASSERT_TRUE(started.ok) << started.error;
    ASSERT_TRUE(channel->Connect());
    EXPECT_TRUE(channel->IsConnected());
    ASSERT_EQ(frame.counters.size(), 1u);
    EXPECT_EQ(frame.counters[0].days, 3);
    // The counters are those the fixture gave mario. 65535 also checks the width: read as a signed
    // 16-bit number it would arrive as -1.
    EXPECT_EQ(frame.counters[0].seconds, 65535);
    EXPECT_EQ(frame.counters[0].messages, 7);
    EXPECT_EQ(frame.scripts, std::vector<std::string>{"GO MAIN_FORM\nRETRIEVEMAIL\n"});
    EXPECT_TRUE(peer.prompts.Messages().empty());
    // Connect can return before the server has handled the new connection, so both sides are
    // stepped until it counts the session.
    EXPECT_TRUE(RunUntil([&] { return server->SessionCount() == 1; }));
}

// Each frame waits for its acknowledgement: a small write the kernel held
// back for the peer's delayed acknowledgement would stall every exchange.
TEST_F(LoopbackConnectTest, DataSocketSendsWithoutDelay) {
    ASSERT_TRUE(started.ok) << started.error;
    ASSERT_TRUE(channel->Connect());
    // Starts at zero, so the last check can't pass on a leftover value.
    int noDelay = 0;
    socklen_t length = sizeof noDelay;
    ASSERT_EQ(::getsockopt(channel->DataSocket(), IPPROTO_TCP, TCP_NODELAY, &noDelay, &length), 0);
    EXPECT_NE(noDelay, 0);
}

TEST_F(LoopbackConnectTest, WrongPasswordIsRefusedWithTheServersText) {
    ASSERT_TRUE(started.ok) << started.error;
    // The dialog callback reads this member when it runs, so changing it before Connect is enough.
    password = "sbagliata";
    EXPECT_FALSE(channel->Connect());
    EXPECT_FALSE(channel->IsConnected());
    const auto& messages = peer.prompts.Messages();
    // The refusal gives two messages in order: the server's own text under the service title, then
    // the general channel error.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].title, LoadString(ids::TitleServiceMessage));
    EXPECT_FALSE(messages[0].text.empty());
    EXPECT_EQ(messages[1].text, LoadString(ids::CannotOpenChannel));
}

TEST_F(LoopbackConnectTest, FirstRegistrationRegistersTheNewSubscriber) {
    ASSERT_TRUE(started.ok) << started.error;
    // Makes the profile look like one that was never certified. Load must follow, because these
    // writes go to the profile and not to the values already loaded.
    peer.settings.Profile().DeleteKey("User", "Username");
    peer.settings.Profile().WriteInt("User", "AlreadyCertified", 0);
    peer.settings.Load();
    for (int i = 0; i < OSettings::PersonalDataCount; ++i) {
        if (std::string_view(OSettings::PersonalDataKeys()[i]) == "Citta") {
            peer.settings.SetPersonalData(i, "Bologna");
        }
    }
    user = "nuovo";
    password = "primavolta";
    ASSERT_TRUE(channel->Connect());
    EXPECT_TRUE(server->Users().HasUser("nuovo"));
    EXPECT_EQ(server->Users().RegistrationDetail("nuovo", "Citta"), "Bologna");
    EXPECT_TRUE(peer.settings.AlreadyCertified());
    EXPECT_EQ(peer.settings.Profile().GetInt("User", "AlreadyCertified", 0), 1);
}

TEST_F(LoopbackConnectTest, NobodyListeningEndsTheAttemptWithTheChannelError) {
    ASSERT_TRUE(started.ok) << started.error;
    server.reset();
    // A port nobody listens on: the listener of a server that is gone.
    {
        // Port 0 lets the system pick a free port. The server is destroyed at the end of this
        // block, so its listener is gone before Connect tries that port.
        vntd::Server other;
        vntd::ServerConfig config;
        config.dataDirectory = peer.Root() / "other";
        std::filesystem::create_directories(config.dataDirectory);
        config.addressPort = 0;
        config.certificationPort = 0;
        config.dataPort = 0;
        const auto ports = other.Start(config);
        peer.settings.Profile().WriteInt("System", "AddressPort", ports.ports.address);
    }
    peer.settings.Load();
    EXPECT_FALSE(channel->Connect());
    ASSERT_FALSE(peer.prompts.Messages().empty());
    EXPECT_EQ(peer.prompts.Messages().back().text, LoadString(ids::CannotOpenChannel));
}

} // namespace
} // namespace vnt::test
