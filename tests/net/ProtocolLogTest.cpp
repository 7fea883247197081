/*
 * Feeds frames to a ProtocolLog and checks the entries it keeps and the text made from them.
 * PacketFrames cuts a content into frames and Feed passes them on in order, which matters because
 * the log carries a packet's type over from its header frame to the frames after it. The other
 * tests cover the capacity, the running sequence numbers, the listener and the masking of password
 * changes in sent commands.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "net/ProtocolLog.h"

namespace vnt {
namespace {

// A packet's frames as the channel cuts them: the header frame carries the
// type and length, each frame holds content, the last one is marked.
std::vector<OFrame> PacketFrames(unsigned handle, unsigned packet, unsigned type,
                                 const std::string& content) {
    std::vector<OFrame> frames;
    std::size_t done = 0;
    std::uint32_t number = 0;
    // A do loop, so that empty content still gives one frame, which is header and last frame at
    // once.
    do {
        OFrame frame(handle, packet, number, type, 1, 4);
        // The length field exists just in the header frame; in a continuation those bytes already
        // belong to the content.
        if (number == 0)
            frame.SetLength(static_cast<std::uint32_t>(content.size()));
        // GetCapacity differs between frames: a command has room for 502 bytes in the header frame
        // and 508 in each later one.
        const std::size_t count = std::min(frame.GetCapacity(), content.size() - done);
        std::memcpy(frame.FreeArea(), content.data() + done, count);
        done += count;
        // Marked before push_back, which stores a copy; a mark set afterwards would not reach the
        // vector.
        if (done == content.size())
            frame.MarkLast();
        frames.push_back(frame);
        ++number;
    } while (done < content.size());
    return frames;
}

// Several calls on one log continue the same conversation, so a test can follow one packet with
// another in the same slot.
void Feed(ProtocolLog& log, FrameDirection direction, const std::vector<OFrame>& frames) {
    for (const OFrame& frame : frames)
        log.OnFrame(direction, frame);
}

// The mark for the last frame takes the place of number 0, so the number alone does not show that
// this frame is a header. The command has 13 bytes; the entry shows 16, so three padding zeros
// follow, and the line feed and zeros are printed as dots.
TEST(ProtocolLogTest, AOneFramePacketIsItsOwnHeaderAndLastFrame) {
    ProtocolLog log;
    Feed(log, FrameDirection::Sent, PacketFrames(3, 0, OFrame::Command, "GO MAIN_FORM\n"));
    ASSERT_EQ(log.Entries().size(), 1u);
    const ProtocolLogEntry& entry = log.Entries().front();
    EXPECT_EQ(entry.handle, 3u);
    EXPECT_EQ(entry.packet, 0u);
    EXPECT_TRUE(entry.header);
    EXPECT_EQ(entry.frameNumber, OFrame::LastFrameNumber);
    EXPECT_EQ(entry.packetType, 1u);
    EXPECT_EQ(FormatProtocolLogEntry(entry),
              "inviato maniglia 3 pacchetto 0 frame ultimo (intestazione) tipo 1 comando byte "
              "47 4F 20 4D 41 49 4E 5F 46 4F 52 4D 0A 00 00 00 |GO MAIN_FORM....|");
}

TEST(ProtocolLogTest, LaterFramesOfAPacketShowItsTypeAndTheirOwnNumbers) {
    ProtocolLog log;
    // 1204 bytes of data need three frames, and the one-frame item after them makes the fourth
    // entry.
    const std::string content = "DATA" + std::string(1200, 'x');
    Feed(log, FrameDirection::Received, PacketFrames(0, 2, OFrame::Data, content));
    Feed(log, FrameDirection::Received, PacketFrames(0, 3, OFrame::Item, "GIF89a"));
    ASSERT_EQ(log.Entries().size(), 4u);
    const auto& entries = log.Entries();
    EXPECT_EQ(FrameText(entries[0]), "0 (intestazione)");
    EXPECT_EQ(FrameText(entries[1]), "1");
    EXPECT_EQ(FrameText(entries[2]), "ultimo");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(entries[i].packet, 2u);
        EXPECT_EQ(PacketTypeText(entries[i].packetType), "2 dati") << i;
        EXPECT_EQ(entries[i].header, i == 0) << i;
    }
    // Continuation frames show content from their first byte on.
    EXPECT_EQ(entries[1].firstBytes, std::string(16, 'x'));
    EXPECT_EQ(PacketTypeText(entries[3].packetType), "4 elemento");
    EXPECT_EQ(DirectionText(entries[3].direction), std::string("ricevuto"));
}

// Feeding starts at the second frame, as if logging began in the middle of a packet. The type must
// then read "?" instead of being guessed from content bytes. The last frame has the same number as
// a one-frame packet, yet must not be taken for a header, since a frame of its packet came before
// it.
TEST(ProtocolLogTest, AFrameWhosePacketHeaderWentUnseenHasNoType) {
    ProtocolLog log;
    const std::vector<OFrame> frames = PacketFrames(1, 0, OFrame::File, std::string(1500, 'f'));
    ASSERT_EQ(frames.size(), 3u);
    log.OnFrame(FrameDirection::Received, frames[1]);
    log.OnFrame(FrameDirection::Received, frames[2]);
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(PacketTypeText(log.Entries()[0].packetType), "?");
    EXPECT_FALSE(log.Entries()[0].header);
    EXPECT_FALSE(log.Entries()[1].header);
    // The same slot's next packet is read from its header again.
    Feed(log, FrameDirection::Received, PacketFrames(1, 0, OFrame::Command, "OK"));
    EXPECT_EQ(PacketTypeText(log.Entries().back().packetType), "1 comando");
}

// Five packets give the sequence numbers 0 to 4. With room for three, those of handles 1 and 2 are
// gone and 2, 3 and 4 remain. Clear empties the list without restarting the numbers, so a reader
// can still tell new entries from ones already seen.
TEST(ProtocolLogTest, KeepsTheNewestEntriesUpToItsCapacity) {
    ProtocolLog log(3);
    for (unsigned handle = 1; handle <= 5; ++handle)
        Feed(log, FrameDirection::Sent, PacketFrames(handle, 0, OFrame::Command, "X"));
    ASSERT_EQ(log.Entries().size(), 3u);
    EXPECT_EQ(log.Entries().front().handle, 3u);
    EXPECT_EQ(log.Entries().front().sequence, 2u);
    EXPECT_EQ(log.Entries().back().sequence, 4u);
    EXPECT_EQ(log.NextSequence(), 5u);
    log.Clear();
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(log.NextSequence(), 5u);
}

TEST(ProtocolLogTest, TellsItsListenerOfEachEntry) {
    // With room for one entry the second packet pushes out the first, yet the listener must have
    // heard of both.
    ProtocolLog log(1);
    std::vector<unsigned> heard;
    log.SetListener([&](const ProtocolLogEntry& entry) { heard.push_back(entry.handle); });
    Feed(log, FrameDirection::Sent, PacketFrames(4, 0, OFrame::Command, "A"));
    Feed(log, FrameDirection::Received, PacketFrames(4, 0, OFrame::Command, "B"));
    EXPECT_EQ(heard, (std::vector<unsigned>{4, 4}));
}

// The command is what gets sent. The password holds the characters searched for in the log, which
// may be just the tail of the one in the command.
struct SecretCase {
    const char* name;
    std::string command;
    std::string password;
    const char* shown; // the printable part of the first frame's bytes
};

// GoogleTest finds this by argument lookup and uses it to report a row by its name.
void PrintTo(const SecretCase& c, std::ostream* out) {
    *out << c.name;
}

class ProtocolLogSecretTest : public ::testing::TestWithParam<SecretCase> {};

// The password change carries the new password in clear: whatever the
// command's case, place or length, no byte of the password is kept.
TEST_P(ProtocolLogSecretTest, APasswordChangeNeverEntersTheLog) {
    const SecretCase& c = GetParam();
    ProtocolLog log;
    Feed(log, FrameDirection::Sent, PacketFrames(2, 0, OFrame::Command, c.command));
    ASSERT_FALSE(log.Entries().empty());
    const std::string first = FirstBytesText(log.Entries().front().firstBytes);
    // FirstBytesText puts the hex bytes first and the printable form between bars, so the text
    // from the first bar on is compared.
    EXPECT_EQ(first.substr(first.find('|')), c.shown);
    for (const ProtocolLogEntry& entry : log.Entries()) {
        const std::string line = FormatProtocolLogEntry(entry);
        // Looks for each run of three neighbouring characters, so a partial leak is found too. A
        // password shorter than three would check nothing. Adding 3 on the left avoids an unsigned
        // subtraction that could wrap.
        for (std::size_t at = 0; at + 3 <= c.password.size(); ++at)
            EXPECT_EQ(entry.firstBytes.find(c.password.substr(at, 3)), std::string::npos) << line;
    }
}

// Masking starts right after the keyword: 9 letters and 7 stars fill the 16 bytes shown. In the
// last row the quote ends at byte 491, so 11 of the 40 k's go into the header frame and the second
// frame opens with the other 29. Without masking, its first 16 bytes would show "kkk".
INSTANTIATE_TEST_SUITE_P(
    Cases, ProtocolLogSecretTest,
    ::testing::Values(SecretCase{"as_sent", "CHANGEPWD \"segreto\" ", "segreto", "|CHANGEPWD*******|"},
                      SecretCase{"lower_case", "changepwd \"segreto\" ", "segreto", "|changepwd*******|"},
                      SecretCase{"after_another_command", "GO X\nCHANGEPWD \"pw1234\"", "pw1234",
                                 "|GO X.CHANGEPWD**|"},
                      SecretCase{"spilling_into_a_second_frame",
                                 std::string(480, ' ') + "CHANGEPWD \"" + std::string(40, 'k') + "zqw\"",
                                 "kkkzqw", "|                |"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProtocolLogTest, OnlySentCommandPacketsAreMasked) {
    ProtocolLog log;
    Feed(log, FrameDirection::Received, PacketFrames(1, 0, OFrame::Command, "CHANGEPWD OK"));
    Feed(log, FrameDirection::Sent, PacketFrames(1, 1, OFrame::Data, "CHANGEPWD data"));
    // The masked packet ends with its last frame; the slot's next packet is plain.
    Feed(log, FrameDirection::Sent, PacketFrames(2, 0, OFrame::Command, "CHANGEPWD \"x\""));
    Feed(log, FrameDirection::Sent, PacketFrames(2, 0, OFrame::Command, "GO HOME"));
    // The first two entries hold the same keyword but stay readable, one being received and the
    // other a data packet. The zero in front of the data is its tag byte, which PacketFrames
    // leaves unset. In the masked entry the padding is starred as well, so the stars do not give
    // away how short the password is.
    const auto& entries = log.Entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].firstBytes.substr(0, 12), "CHANGEPWD OK");
    EXPECT_EQ(entries[1].firstBytes.substr(0, 14), std::string(1, '\0') + "CHANGEPWD dat");
    EXPECT_EQ(entries[2].firstBytes, "CHANGEPWD*******");
    EXPECT_EQ(entries[3].firstBytes.substr(0, 7), "GO HOME");
}

} // namespace
} // namespace vnt
