/*
 * Pins down the byte layout of a 512-byte frame. The first four bytes hold the id, the header of a
 * first frame adds type, packet count, length and priority, and some types add a field of their
 * own from byte 10. The rest is free area, so capacity and the start of that area are checked
 * along with the fields. Setters are also called on frames that have no place for their value, to
 * show that they leave the bytes alone.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "wire/OFrame.h"

namespace vnt {
namespace {

static_assert(sizeof(OFrame::WireImage) == 512);

// A frame made without arguments has id 0 but is no header: all 512 bytes are open for incoming
// data.
TEST(FrameTest, EmptyFrameIsAllFreeForARead) {
    OFrame frame;
    EXPECT_EQ(frame.GetCapacity(), 512u);
    EXPECT_FALSE(frame.IsHeader());
    EXPECT_EQ(frame.GetId(), 0u);
}

TEST(FrameTest, IdPacksFrameNumberPacketNumberAndHandle) {
    OFrame frame(0x9, 0x3, 0x123456, OFrame::Command, 0, 0);
    // Handle in the low 4 bits, packet number in the next 4, frame number above: here 0x12345639.
    EXPECT_EQ(frame.GetId(), 0x123456u * 256 + 3 * 16 + 9);
    EXPECT_EQ(frame.Handle(), 9u);
    EXPECT_EQ(frame.PacketNumber(), 3u);
    EXPECT_EQ(frame.FrameNumber(), 0x123456u);
    EXPECT_FALSE(frame.IsLast());
    frame.MarkLast();
    EXPECT_TRUE(frame.IsLast());
    EXPECT_EQ(frame.Handle(), 9u);
    EXPECT_EQ(frame.PacketNumber(), 3u);
}

struct CapacityCase {
    const char* name;
    unsigned type;
    std::uint32_t frameNumber;
    std::size_t capacity;
};

class FrameCapacityTest : public ::testing::TestWithParam<CapacityCase> {};

TEST_P(FrameCapacityTest, CapacityFollowsTypeAndPosition) {
    const CapacityCase& row = GetParam();
    OFrame frame(1, 0, row.frameNumber, row.type, 1, 4);
    EXPECT_EQ(frame.GetCapacity(), row.capacity);
    EXPECT_EQ(frame.IsHeader(), row.frameNumber == 0);
    // The free area is the tail of the wire image.
    EXPECT_EQ(frame.FreeArea(), frame.GetWireImage().data() + 512 - row.capacity);
}

// Bytes taken before the free area: 4 for a continuation, 10 for a command header, 11 with the tag
// or name length, 14 with the item number. So 512 - 14 = 498.
INSTANTIATE_TEST_SUITE_P(Rows, FrameCapacityTest,
                         ::testing::Values(CapacityCase{"first_command", OFrame::Command, 0, 502},
                                           CapacityCase{"first_data", OFrame::Data, 0, 501},
                                           CapacityCase{"first_file", OFrame::File, 0, 501},
                                           CapacityCase{"first_item", OFrame::Item, 0, 498},
                                           CapacityCase{"continuation_command", OFrame::Command, 1, 508},
                                           CapacityCase{"continuation_file", OFrame::File, 7, 508}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FrameTest, HeaderOfFirstPacketCarriesCountAndPriority) {
    OFrame frame(5, 0, 0, OFrame::Data, 3, 7);
    frame.SetLength(0x01020304);
    frame.SetTag(0xAB);
    const auto& wire = frame.GetWireImage();
    // Count in the high half and type in the low half, 3 and 2; the length follows with its lowest
    // byte first.
    EXPECT_EQ(wire[4], 0x32);
    EXPECT_EQ(wire[5], 0x04);
    EXPECT_EQ(wire[6], 0x03);
    EXPECT_EQ(wire[7], 0x02);
    EXPECT_EQ(wire[8], 0x01);
    EXPECT_EQ(wire[9], 7);
    EXPECT_EQ(wire[10], 0xAB);
    EXPECT_EQ(frame.HeaderType(), 2u);
    EXPECT_EQ(frame.HeaderPacketCount(), 3u);
    EXPECT_EQ(frame.HeaderLength(), 0x01020304u);
    EXPECT_EQ(frame.HeaderPriority(), 7u);
}

TEST(FrameTest, LaterPacketLeavesCountAndPriorityZero) {
    OFrame frame(5, 1, 0, OFrame::Command, 0, 0);
    EXPECT_EQ(frame.GetWireImage()[4], 0x01);
    EXPECT_EQ(frame.GetWireImage()[9], 0);
}

TEST(FrameTest, TypeFieldsOnlyOnTheirOwnHeaderFrames) {
    OFrame command(1, 0, 0, OFrame::Command, 1, 1);
    command.SetTag(0x55);
    command.SetItemNumber(0x11223344);
    command.SetFileName("x");
    EXPECT_EQ(command.GetWireImage()[10], 0);
    EXPECT_EQ(command.GetCapacity(), 502u);

    OFrame continuation(1, 0, 1, OFrame::Item, 0, 0);
    continuation.SetLength(99);
    continuation.SetItemNumber(1);
    // Bytes 5 and 10 lie in a continuation's free area, so a header field written there would
    // overwrite content.
    EXPECT_EQ(continuation.ReadU32(5), 0u);
    EXPECT_EQ(continuation.ReadU32(10), 0u);

    OFrame item(1, 0, 0, OFrame::Item, 1, 1);
    item.SetItemNumber(0x11223344);
    EXPECT_EQ(item.ReadU32(10), 0x11223344u);
}

TEST(FrameTest, FileNameLowersCapacityByItsLength) {
    OFrame frame(2, 0, 0, OFrame::File, 1, 4);
    frame.SetFileName("RELAZION.DOC");
    EXPECT_EQ(frame.GetCapacity(), 489u);
    EXPECT_EQ(frame.GetWireImage()[10], 12);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(frame.GetWireImage().data()) + 11, 12),
              "RELAZION.DOC");
    // Byte 10 holds the length 12 and the name fills bytes 11 to 22, so content starts at 23 and
    // 512 - 23 = 489 bytes remain.
    EXPECT_EQ(frame.FreeArea(), frame.GetWireImage().data() + 23);
}

TEST(FrameTest, FileNameIsCutAtTheLengthByte) {
    OFrame frame(2, 0, 0, OFrame::File, 1, 4);
    frame.SetFileName(std::string(300, 'n'));
    // One byte holds at most 255, so 45 of the 300 letters are lost.
    EXPECT_EQ(frame.GetWireImage()[10], 255);
    EXPECT_EQ(frame.GetCapacity(), 501u - 255u);
}

TEST(FrameTest, DumpNamesRequestAndPacketOnFrameZeroOnly) {
    std::ostringstream first;
    OFrame(3, 2, 0, OFrame::Command, 0, 0).Dump(first);
    EXPECT_EQ(first.str(), "REQ: = 3 PKT: = 2 FRM: = 0\n");

    std::ostringstream later;
    OFrame(3, 2, 4, OFrame::Command, 0, 0).Dump(later);
    EXPECT_EQ(later.str(), "FRM: = 4\n");
}

} // namespace
} // namespace vnt
