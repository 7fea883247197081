/*
 * Sends a request, then answers it with frames that are out of place, repeated, too long or of an
 * unknown type. Header and Continuation build such frames by hand, so a row can state a count or
 * length that its content does not match. Each row gives the frames in order of arrival, the state
 * the request must end in and the command text it must hold.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "NetFixture.h"
#include "net/OCommandPacket.h"

namespace vnt::test {
namespace {

// The first handle a fresh table gives out; the frames below are addressed to it before the
// request exists.
constexpr unsigned Handle = 1;

// The length is written as given, whatever the size of content, which lets a row announce more or
// less than it sends. The copy is cut at the frame's capacity, and the remainder of the frame is
// not filled here.
OFrame Header(unsigned packet, unsigned type, std::uint32_t length, unsigned count, bool last,
              const std::string& content) {
    OFrame frame(Handle, packet, 0, type, count, 4);
    frame.SetLength(length);
    std::memcpy(frame.FreeArea(), content.data(), std::min(content.size(), frame.GetCapacity()));
    if (last)
        frame.MarkLast();
    return OverTheWire(frame);
}

// Has neither count nor length, as a continuation carries just its id and content. With last set,
// the mark replaces the given number.
OFrame Continuation(unsigned packet, std::uint32_t number, bool last, const std::string& content) {
    OFrame frame(Handle, packet, number, OFrame::Command, 0, 0);
    std::memcpy(frame.FreeArea(), content.data(), std::min(content.size(), frame.GetCapacity()));
    if (last)
        frame.MarkLast();
    return OverTheWire(frame);
}

// The frames come from a function, so they are built when the row runs and not while the table of
// rows is set up.
struct StrayCase {
    const char* name;
    std::function<std::vector<OFrame>()> frames;
    ORequest::State state;
    std::optional<std::string> command;
};

void PrintTo(const StrayCase& row, std::ostream* out) {
    *out << row.name;
}

class RequestStrayFramesTest : public NetFixture, public ::testing::WithParamInterface<StrayCase> {};

// Frames that do not fit the answer are ignored; what fits still builds it.
TEST_P(RequestStrayFramesTest, StrayFramesAreIgnored) {
    const StrayCase& row = GetParam();
    // Checked first, because with another handle the frames would miss the request and the row
    // would fail for the wrong reason.
    ASSERT_EQ(table.CreateRequest(2, 19, 4), static_cast<int>(Handle));
    ORequest& request = table.Get(Handle);
    request.AddCommand("GO");
    // Prepared to wait and then drained, the request is ready to take an answer.
    request.Prepare(true, 0, NoWindow);
    request.SetState(ORequest::Sending);
    DrainRequest(request);
    // The result of FrameReceived is not looked at; a row is judged by the state and the text at
    // the end.
    for (const OFrame& frame : row.frames())
        table.FrameReceived(frame);
    EXPECT_EQ(request.GetState(), row.state);
    EXPECT_EQ(request.GetCommandText(), row.command);
}

// Exactly what a command's header frame and one continuation can hold, together 1010 bytes.
const std::string A502 = std::string(502, 'a');
const std::string B508 = std::string(508, 'b');

// One row ends a packet early: 5000 bytes are announced and the only frame is marked last. The
// packet is closed with the 502 bytes of that frame, so "SHORT" is followed by 497 zeros.
INSTANTIATE_TEST_SUITE_P(
    Rows, RequestStrayFramesTest,
    ::testing::Values(
        StrayCase{"continuation_before_any_packet",
                  [] {
                      // Both continuations arrive with no packet open and must leave no trace; the
                      // header after them starts packet 0 as usual.
                      return std::vector<OFrame>{Continuation(0, 1, false, "x"),
                                                 Continuation(0, 2, true, "y"),
                                                 Header(0, OFrame::Command, 2, 1, true, "OK")};
                  },
                  ORequest::Answered, "OK"},
        StrayCase{"packet_number_beyond_count",
                  [] {
                      // A count of 2 allows packet numbers 0 and 1, so 5 is ignored and the answer
                      // is complete with packet 1.
                      return std::vector<OFrame>{Header(0, OFrame::Command, 2, 2, true, "OK"),
                                                 Header(5, OFrame::Command, 3, 0, true, "BAD"),
                                                 Header(1, OFrame::Data, 1, 0, true, "d")};
                  },
                  ORequest::Answered, "OK"},
        StrayCase{"earlier_packet_after_later",
                  [] {
                      // Once packet 2 has started, number 1 is too late. Two of the three
                      // announced packets were taken, so the request goes on receiving, though its
                      // command can already be read.
                      return std::vector<OFrame>{Header(0, OFrame::Data, 1, 3, true, "d"),
                                                 Header(2, OFrame::Command, 2, 0, true, "OK"),
                                                 Header(1, OFrame::Command, 3, 0, true, "BAD")};
                  },
                  ORequest::Receiving, "OK"},
        StrayCase{"first_frame_again_for_started_packet",
                  [] {
                      // The repeated header must not restart the packet or add its text: 502 + 508
                      // bytes give the 1010 first announced.
                      return std::vector<OFrame>{Header(0, OFrame::Command, 1010, 1, false, A502),
                                                 Header(0, OFrame::Command, 5, 1, false, "AGAIN"),
                                                 Continuation(0, 1, true, B508)};
                  },
                  ORequest::Answered, A502 + B508},
        StrayCase{"content_beyond_declared_length",
                  [] {
                      // Of the 505 bytes announced 502 have come, so three of the 508 in the
                      // second frame are taken.
                      return std::vector<OFrame>{Header(0, OFrame::Command, 505, 1, false, A502),
                                                 Continuation(0, 1, true, B508)};
                  },
                  ORequest::Answered, A502 + "bbb"},
        StrayCase{"frames_after_the_last_of_a_packet",
                  [] {
                      // Packet 0 was closed by its own last frame; the extra one is neither
                      // appended nor counted as the second packet.
                      return std::vector<OFrame>{Header(0, OFrame::Command, 2, 2, true, "OK"),
                                                 Continuation(0, 1, true, "MORE"),
                                                 Header(1, OFrame::Data, 1, 0, true, "d")};
                  },
                  ORequest::Answered, "OK"},
        StrayCase{"last_frame_before_all_content",
                  [] { return std::vector<OFrame>{Header(0, OFrame::Command, 5000, 1, true, "SHORT")}; },
                  ORequest::Answered, std::string("SHORT") + std::string(497, '\0')},
        StrayCase{"unknown_packet_type",
                  [] {
                      // The unknown type does not use up packet number 0, which the proper command
                      // can still take.
                      return std::vector<OFrame>{Header(0, 9, 4, 1, true, "JUNK"),
                                                 Header(0, OFrame::Command, 2, 1, true, "OK")};
                  },
                  ORequest::Answered, "OK"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vnt::test
