/*
 * Sends requests through a connected client channel to an in-process server and checks what each
 * side got. The requests cover a text answer with data, a file sent down, and a command with data
 * and a file sent up; the last test makes the server vanish. Nothing moves by itself: bytes travel
 * only while RoundTrip or RunUntil steps both sides, so every wait goes through them.
 */
#include "LoopbackFixture.h"

#include <fstream>

#include "core/IncomingRequest.h"
#include "core/OutgoingPacket.h"

namespace vnt::test {
namespace {

// Requests of every packet kind, both ways, once connected.
class LoopbackRequestTest : public LoopbackFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(started.ok) << started.error;
        ASSERT_TRUE(channel->Connect());
    }
};

TEST_F(LoopbackRequestTest, CommandAnswerCarriesTextAndData) {
    const std::string text(700, 'e'); // two frames each way
    const int handle =
        RoundTrip([&](int h) { ASSERT_TRUE(channel->AddCommand(h, "ECHO \"" + text + "\"")); });
    ASSERT_EQ(frame.commands.size(), 1u);
    EXPECT_EQ(frame.commands[0], static_cast<std::uintptr_t>(handle));
    EXPECT_EQ(channel->GetCommandText(handle), "ECHO \"" + text + "\"\n");
    const std::string* data = channel->Requests().Get(handle).GetDataByTag(1);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(*data, text);
    // The answered request keeps its handle so that text and data can be read; completing it gives
    // the handle back.
    channel->CompleteRequest(handle);
    EXPECT_EQ(channel->Requests().Get(handle).GetState(), ORequest::Free);
}

TEST_F(LoopbackRequestTest, ReceivedFileIsWrittenIntoTheDownloadFolder) {
    const std::uint32_t size = 100000;
    RoundTrip([&](int h) { ASSERT_TRUE(channel->AddCommand(h, "TESTFILE 100000 \"prova.bin\"")); });
    // RoundTrip can return as soon as a command arrives, so wait for slot 1 to be free before
    // looking at the disk.
    ASSERT_TRUE(RunUntil([&] { return channel->Requests().Get(1).GetState() == ORequest::Free; }));
    const std::filesystem::path written = peer.directories.ClientPath("\\DLOAD\\prova.bin");
    ASSERT_TRUE(std::filesystem::exists(written)) << written;
    const std::string bytes = ReadFile(written);
    ASSERT_EQ(bytes.size(), size);
    // The step is 4096 + 3, so the 25 samples, from 0 to 98376, fall on shifting offsets of a
    // 4096-byte block.
    for (std::size_t i = 0; i < bytes.size(); i += 4099) {
        ASSERT_EQ(static_cast<std::uint8_t>(bytes[i]), vntd::TestPatternByte(i)) << i;
    }
}

TEST_F(LoopbackRequestTest, DataAndFileTravelToTheServer) {
    std::string seen;
    server->Dispatcher().Register("UPLOAD", [&seen](const vntd::CommandCall&,
                                                    const vntd::IncomingRequest& request,
                                                    const vntd::SessionContext&, vntd::Answer& answer) {
        for (const auto& packet : request.Packets()) {
            seen += std::to_string(packet.type) + ":" + std::to_string(packet.length) + ";";
        }
        const std::string* note = request.DataByTag(9);
        answer.AddLine(std::string("NOTE ") + (note != nullptr ? *note : "-"));
    });
    const std::filesystem::path local = peer.ClientDir() / "allegato.txt";
    WriteFile(local, Pattern(3000));
    const int handle = RoundTrip([&](int h) {
        ASSERT_TRUE(channel->AddCommand(h, "UPLOAD"));
        ASSERT_TRUE(channel->AddData(h, "nota", 4, 9));
        ASSERT_TRUE(channel->AddFile(h, local));
    });
    // Type and length of each packet in order: "UPLOAD" is 6 bytes, "nota" 4 and the file 3000.
    EXPECT_EQ(seen, "1:6;2:4;3:3000;");
    EXPECT_EQ(channel->GetCommandText(handle), "NOTE nota\n");
}

TEST_F(LoopbackRequestTest, ServerClosingTheDataConnectionDisconnects) {
    // The server must hold the session before it is destroyed, so that it has a connection to
    // close.
    ASSERT_TRUE(RunUntil([&] { return server->SessionCount() == 1; }));
    server.reset();
    EXPECT_TRUE(RunUntil([&] { return !channel->IsConnected(); }));
    EXPECT_EQ(peer.prompts.Messages().back().text, LoadString(ids::ConnectionClosed));
}

} // namespace
} // namespace vnt::test
