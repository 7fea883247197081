/*
 * Checks how packets are cut into 512-byte frames and rebuilt from them. The sending tests fill a
 * packet, let CutIntoFrames draw its frames and read wire bytes at fixed offsets. The receiving
 * tests call SetLength, then hand frames to FirstFrame and AddFrame, in that order. Further tests
 * cover the limits on what a receiver keeps in memory, an item written to the client's folder, and
 * the reduction of a received file name to its last part.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "NetFixture.h"
#include "net/OCommandPacket.h"
#include "net/ODataPacket.h"
#include "net/OFilePacket.h"
#include "net/OItemPacket.h"

namespace vnt::test {
namespace {

class PacketTest : public NetFixture {
protected:
    // Declared before environment because members are initialised in declaration order and
    // environment is built from it.
    InstallerLocationNotice notice{client.context};
    PacketEnvironment environment{client.context, notice, {}};
};

// Copies by count, so zero bytes in the content survive. There is no bounds check: offset + count
// must stay within the 512 bytes of the frame.
std::string ContentOf(const OFrame& frame, std::size_t offset, std::size_t count) {
    return std::string(reinterpret_cast<const char*>(frame.GetWireImage().data()) + offset, count);
}

// True as well when offset is 512, since the loop then has nothing to look at. That is the case of
// a completely filled frame, such as 10 + 502.
bool ZeroFrom(const OFrame& frame, std::size_t offset) {
    for (std::size_t i = offset; i < OFrame::Size; ++i)
        if (frame.GetWireImage()[i] != 0)
            return false;
    return true;
}

TEST_F(PacketTest, ShortCommandTravelsInOneHeaderFrame) {
    OCommandPacket packet(environment);
    ASSERT_TRUE(packet.SetText("GO MAIN_FORM!"));
    // The arguments are handle 3, packet number 2, packet count 1 and priority 4; the checks below
    // find each of them in its own place in the frame.
    const auto frames = CutIntoFrames(packet, 3, 2, 1, 4);
    ASSERT_EQ(frames.size(), 1u);
    const OFrame& frame = frames[0];
    // The id packs the frame number into its upper 24 bits, the packet number into bits 4 to 7 and
    // the handle into bits 0 to 3. A single frame is also the last one, so its number is the
    // all-ones mark instead of 0.
    EXPECT_EQ(frame.GetId() >> 8, 0xFFFFFFu);
    EXPECT_EQ((frame.GetId() >> 4) & 0xF, 2u);
    EXPECT_EQ(frame.GetId() & 0xF, 3u);
    // Byte 4 holds the packet count in its high half and the packet type in its low half: 0x11 is
    // one packet of type 1, a command.
    EXPECT_EQ(frame.GetWireImage()[4], 0x11);
    EXPECT_EQ(frame.HeaderLength(), 13u);
    EXPECT_EQ(frame.GetWireImage()[9], 4);
    EXPECT_EQ(ContentOf(frame, 10, 13), "GO MAIN_FORM!");
    // Content starts at byte 10 and is 13 bytes long, so the padding starts at 23 and has to be
    // zero.
    EXPECT_TRUE(ZeroFrom(frame, 23));
}

// One row of the cutting table: frames is the expected number of frames and lastFrameBytes the
// content bytes in the final one, not counting padding.
struct CutCase {
    const char* name;
    unsigned type;
    std::size_t length;
    std::size_t nameLength; // file packets only
    std::size_t frames;
    std::size_t lastFrameBytes;
};

class PacketCutTest : public PacketTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(PacketCutTest, ContentIsCutAtTheFirstFrameCapacityThen508) {
    // The concrete packet type is needed to set the content; after that the packet is moved into
    // the base pointer, so the cutting and the checks are the same for the three types.
    const CutCase& row = GetParam();
    const std::string content = Pattern(row.length);
    std::unique_ptr<OPacket> packet;
    std::size_t firstOffset = 10;
    if (row.type == OFrame::Command) {
        auto command = std::make_unique<OCommandPacket>(environment);
        ASSERT_TRUE(command->SetText(content));
        packet = std::move(command);
    } else if (row.type == OFrame::Data) {
        auto data = std::make_unique<ODataPacket>(environment);
        ASSERT_TRUE(data->SetData(content.data(), content.size(), 9));
        packet = std::move(data);
        // The tag takes byte 10, which moves the content to 11 and leaves 501 bytes for it in the
        // first frame.
        firstOffset = 11;
    } else {
        const auto source = client.Root() / "source.bin";
        WriteFile(source, content);
        auto file = std::make_unique<OFilePacket>(environment);
        ASSERT_TRUE(file->SetFile(source, std::string(row.nameLength, 'N')));
        packet = std::move(file);
        // The name travels ahead of the content and takes its own length plus one byte. A
        // 12-character name puts the content at 23, leaving 489 bytes.
        firstOffset = 11 + row.nameLength;
    }
    const auto frames = CutIntoFrames(*packet, 1, 0, 1, 4);
    ASSERT_EQ(frames.size(), row.frames);
    // Written as i + 1 < size because size - 1 would wrap around for an empty vector. The last
    // frame is left out, as its number is replaced by the last-frame mark.
    for (std::size_t i = 0; i + 1 < frames.size(); ++i) {
        EXPECT_EQ(frames[i].FrameNumber(), i);
        EXPECT_FALSE(frames[i].IsLast());
    }
    EXPECT_TRUE(frames.back().IsLast());
    EXPECT_EQ(frames[0].HeaderLength(), row.length);

    // The first frame gives at most what is left after its header. For a command of 1011 bytes
    // that is 502, then the loop adds 508 and finally 1.
    std::string rebuilt = ContentOf(frames[0], firstOffset, std::min(row.length, 512 - firstOffset));
    for (std::size_t i = 1; i < frames.size(); ++i)
        rebuilt += ContentOf(frames[i], 4, std::min<std::size_t>(508, row.length - rebuilt.size()));
    EXPECT_EQ(rebuilt, content);
    // Continuation frames carry just the four id bytes before their content, hence offset 4 and
    // 508 bytes of room; a lone frame still has the full header in front.
    const std::size_t lastOffset = frames.size() == 1 ? firstOffset : 4;
    EXPECT_TRUE(ZeroFrom(frames.back(), lastOffset + row.lastFrameBytes));
}

// The rows sit on both sides of each limit. A command fits one frame up to 502 bytes and two up to
// 502 + 508 = 1010. With a 255-character name the content starts at 266, so 246 of the 300 bytes
// go into the first frame and 54 into the second.
INSTANTIATE_TEST_SUITE_P(
    Rows, PacketCutTest,
    ::testing::Values(CutCase{"command_13", OFrame::Command, 13, 0, 1, 13},
                      CutCase{"command_502_fills_one_frame", OFrame::Command, 502, 0, 1, 502},
                      CutCase{"command_503_spills_one_byte", OFrame::Command, 503, 0, 2, 1},
                      CutCase{"command_1010_exactly_two", OFrame::Command, 1010, 0, 2, 508},
                      CutCase{"command_1011_needs_three", OFrame::Command, 1011, 0, 3, 1},
                      CutCase{"data_501_one_frame", OFrame::Data, 501, 0, 1, 501},
                      CutCase{"data_502_two_frames", OFrame::Data, 502, 0, 2, 1},
                      CutCase{"file_12_char_name_489", OFrame::File, 489, 12, 1, 489},
                      CutCase{"file_12_char_name_490", OFrame::File, 490, 12, 2, 1},
                      CutCase{"file_longest_name", OFrame::File, 300, 255, 2, 54}),
    [](const auto& info) { return std::string(info.param.name); });

// Even without content one frame must go out, because the header is what tells the receiver the
// type and the length of 0.
TEST_F(PacketTest, EmptyPacketSendsOneHeaderFrameMarkedLast) {
    OCommandPacket packet(environment);
    ASSERT_TRUE(packet.SetText(""));
    const auto frames = CutIntoFrames(packet, 1, 0, 1, 4);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_TRUE(frames[0].IsLast());
    EXPECT_EQ(frames[0].HeaderLength(), 0u);
    EXPECT_EQ(frames[0].HeaderType(), 1u);
}

TEST_F(PacketTest, DataPacketWritesItsTag) {
    ODataPacket packet(environment);
    ASSERT_TRUE(packet.SetData("abc", 3, 0x7E));
    const auto frames = CutIntoFrames(packet, 1, 0, 1, 4);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].GetWireImage()[10], 0x7E);
    EXPECT_EQ(ContentOf(frames[0], 11, 3), "abc");
}

// Before a text is set the packet must report 0 rather than divide by its empty length. The result
// is cut, not rounded: 49.7 is reported as 49.
TEST_F(PacketTest, ProgressIsIntegerPercentOfDone) {
    OCommandPacket packet(environment);
    EXPECT_EQ(packet.GetProgress(), 0);
    ASSERT_TRUE(packet.SetText(Pattern(1010)));
    packet.NextFrame(1, 0, 1, 1);
    EXPECT_EQ(packet.GetProgress(), 49); // 502 * 100 / 1010
    packet.NextFrame(1, 0, 1, 1);
    EXPECT_EQ(packet.GetProgress(), 100);
}

// 600 bytes are 502 in the header frame and 98 in the second. The second frame is 508 bytes wide,
// so the declared length has to keep its zero padding out of the text.
TEST_F(PacketTest, ReceivedCommandOf600BytesIsATerminatedText) {
    OCommandPacket sent(environment);
    ASSERT_TRUE(sent.SetText(Pattern(600)));
    const auto frames = CutIntoFrames(sent, 1, 0, 1, 4);
    ASSERT_EQ(frames.size(), 2u);

    OCommandPacket received(environment);
    received.SetLength(frames[0].HeaderLength());
    ASSERT_TRUE(received.FirstFrame(frames[0]));
    EXPECT_EQ(received.GetDone(), 502u);
    ASSERT_TRUE(received.AddFrame(frames[1]));
    EXPECT_EQ(received.GetDone(), 600u);
    EXPECT_EQ(received.GetText(), Pattern(600));
    EXPECT_EQ(std::strlen(received.GetText().c_str()), 600u);
}

TEST_F(PacketTest, EmbeddedNulKeepsTheRealLength) {
    // The explicit count of 9 matters: built from the literal alone, the string would end at the
    // zero after "RUN ".
    const std::string text("RUN \0 \"X\"", 9);
    OCommandPacket sent(environment);
    ASSERT_TRUE(sent.SetText(text));
    const auto frames = CutIntoFrames(sent, 1, 0, 1, 4);

    OCommandPacket received(environment);
    received.SetLength(frames[0].HeaderLength());
    ASSERT_TRUE(received.FirstFrame(frames[0]));
    EXPECT_EQ(received.GetText().size(), 9u);
    EXPECT_EQ(received.GetText(), text);
    // Index 9 is one past the content, so the text is still terminated for callers that use it as
    // a C string.
    EXPECT_EQ(received.GetText().c_str()[9], '\0');
}

// The length comes from the other side, so memory may grow with the bytes that arrived, not with
// the number announced. Here almost 4 GiB are announced, 502 bytes come in, and the capacity must
// stay under 64 KiB without a message to the user.
TEST_F(PacketTest, DeclaredLengthIsNotAllocatedBeforeItArrives) {
    OFrame header(1, 0, 0, OFrame::Command, 1, 4);
    header.SetLength(0xFFFFFFFF);
    std::memset(header.FreeArea(), 'x', header.GetCapacity());

    OCommandPacket received(environment);
    received.SetLength(0xFFFFFFFF);
    ASSERT_TRUE(received.FirstFrame(OverTheWire(header)));
    EXPECT_EQ(received.GetText().size(), 502u);
    EXPECT_LT(received.GetText().capacity(), 64u * 1024);
    EXPECT_TRUE(prompts.Messages().empty());
}

TEST_F(PacketTest, ContentPastTheBoundIsDroppedButCounted) {
    // A thousand bytes over the bound, so the content is certain to pass it before the packet is
    // complete.
    const std::uint32_t length = OPacket::MaxBufferedContent + 1000;
    OFrame header(1, 0, 0, OFrame::Data, 1, 4);
    header.SetLength(length);
    OFrame continuation(1, 0, 1, OFrame::Data, 0, 0);
    std::memset(continuation.FreeArea(), 'y', continuation.GetCapacity());

    ODataPacket received(environment);
    received.SetLength(length);
    ASSERT_TRUE(received.FirstFrame(OverTheWire(header)));
    const OFrame wire = OverTheWire(continuation);
    // The same continuation is fed again and again. The loop ends because GetDone goes on counting
    // after the content is dropped; if it stopped there, the test would never finish.
    while (received.GetDone() < length)
        ASSERT_TRUE(received.AddFrame(wire));
    EXPECT_TRUE(received.ContentDropped());
    EXPECT_TRUE(received.GetData().empty());
    EXPECT_EQ(received.GetProgress(), 100);
}

// The bound is inclusive: 6 + 4 = 10 bytes are kept. The eleventh discards the whole content, not
// just the excess, and Append goes on returning true. Later bytes must not start a new collection,
// which would look like valid content with its beginning missing.
TEST_F(PacketTest, ContentAtTheBoundIsKept) {
    ReceiveBuffer buffer(10);
    const std::uint8_t bytes[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    ASSERT_TRUE(buffer.Append(bytes, 6));
    ASSERT_TRUE(buffer.Append(bytes, 4));
    EXPECT_FALSE(buffer.Dropped());
    EXPECT_EQ(buffer.Content().size(), 10u);
    ASSERT_TRUE(buffer.Append(bytes, 1));
    EXPECT_TRUE(buffer.Dropped());
    EXPECT_TRUE(buffer.Content().empty());
    ASSERT_TRUE(buffer.Append(bytes, 1));
    EXPECT_TRUE(buffer.Content().empty());
}

TEST_F(PacketTest, BuffersSharingABoundDropWhatWouldPassIt) {
    // Declared outside the inner block because the buffers are given its address and still give
    // back their share when they are destroyed.
    HeldContent shared{10};
    const std::uint8_t bytes[8] = {};
    {
        ReceiveBuffer first(8, &shared);
        ReceiveBuffer second(8, &shared);
        ASSERT_TRUE(first.Append(bytes, 6));
        ASSERT_TRUE(second.Append(bytes, 4));
        EXPECT_EQ(shared.held, 10u);
        // Within its own limit but past the shared one.
        ASSERT_TRUE(second.Append(bytes, 1));
        EXPECT_TRUE(second.Dropped());
        EXPECT_FALSE(first.Dropped());
        EXPECT_EQ(shared.held, 6u);
        // The second buffer gave back its 4 bytes when it was dropped, so held is 6 and another 4
        // fit exactly into the shared 10.
        ReceiveBuffer third(8, &shared);
        ASSERT_TRUE(third.Append(bytes, 4));
        EXPECT_FALSE(third.Dropped());
    }
    EXPECT_EQ(shared.held, 0u) << "what a buffer held is given back when it goes";
}

// An item packet puts its number in the four bytes at offset 10, which leaves 498 for content in
// the first frame. The receiving packet is given that number before its first frame, and the file
// is read after OnReceived.
TEST_F(PacketTest, ReceivedItemLandsInTheItemCache) {
    const auto source = client.Root() / "item.gif";
    WriteFile(source, Pattern(1200));
    OItemPacket sent(environment);
    sent.SetItemNumber(17);
    ASSERT_TRUE(sent.SetSource(source));
    const auto frames = CutIntoFrames(sent, 1, 0, 1, 4);
    ASSERT_EQ(frames.size(), 3u); // 498 + 508 + 194
    EXPECT_EQ(frames[0].ReadU32(10), 17u);

    OItemPacket received(environment);
    received.SetItemNumber(frames[0].ReadU32(10));
    received.SetLength(frames[0].HeaderLength());
    ASSERT_TRUE(received.FirstFrame(frames[0]));
    ASSERT_TRUE(received.AddFrame(frames[1]));
    ASSERT_TRUE(received.AddFrame(frames[2]));
    received.OnReceived();
    EXPECT_EQ(received.GetLocalPath(), client.ClientDir() / "ITEMS" / "17.ITM");
    EXPECT_EQ(ReadFile(client.ClientDir() / "ITEMS" / "17.ITM"), Pattern(1200));
}

// A row gives the name as it came over the wire and the name under which it may be stored.
struct NameCase {
    const char* name;
    const char* sent;
    const char* stored; // nullptr: refused
};

class SafeNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(SafeNameTest, KeepsOnlyTheFinalComponent) {
    const NameCase& row = GetParam();
    const auto stored = SafeReceivedFileName(row.sent);
    // The streamed *stored is evaluated just when the check fails, which means there is a value to
    // read. In the other branch value_or turns a refusal into a visible mismatch instead of an
    // exception.
    if (row.stored == nullptr)
        EXPECT_FALSE(stored.has_value()) << *stored;
    else
        EXPECT_EQ(stored.value_or("<refused>"), row.stored);
}

// Backslash, slash and the drive colon all end a folder part, so "D:boot.ini" becomes "boot.ini".
// Names with nothing usable after the last separator are refused, as are control bytes and 0x7F,
// while blanks and 0xE9 pass. The letter z after \x01 and \x7F ends the escape, as it is not a hex
// digit.
INSTANTIATE_TEST_SUITE_P(Rows, SafeNameTest,
                         ::testing::Values(NameCase{"plain", "setup.exe", "setup.exe"},
                                           NameCase{"parent_backslash", "..\\autoexec.bat", "autoexec.bat"},
                                           NameCase{"drive_and_folders", "C:\\WINDOWS\\win.ini", "win.ini"},
                                           NameCase{"drive_relative", "D:boot.ini", "boot.ini"},
                                           NameCase{"parent_slashes", "../../etc/passwd", "passwd"},
                                           NameCase{"blank_inside", "my file.txt", "my file.txt"},
                                           NameCase{"high_bytes_kept", "perch\xE9.txt", "perch\xE9.txt"},
                                           NameCase{"empty", "", nullptr}, NameCase{"dot", ".", nullptr},
                                           NameCase{"dot_dot", "..", nullptr},
                                           NameCase{"ends_in_parent", "dir\\..", nullptr},
                                           NameCase{"ends_in_separator", "dir\\", nullptr},
                                           NameCase{"control_byte", "a\x01z.txt", nullptr},
                                           NameCase{"newline", "a\nz.txt", nullptr},
                                           NameCase{"delete_byte", "a\x7Fz.txt", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vnt::test
