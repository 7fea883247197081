#include "core/DataSession.h"
#include "core/DiagnosticCommands.h"

#include "WireHelpers.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

using vntd::DataSession;
using vntd::OutgoingPacket;
using namespace std::chrono_literals;

class DataSessionTest : public ::testing::Test {
protected:
    DataSessionTest() {
        vntd::RegisterDiagnosticCommands(m_dispatcher);
        m_limits.ackTimeout = 30s;
        m_limits.partialFrameTimeout = 30s;
        m_limits.receive.uploadDirectory = m_directory.Path() / "uploads";
        Restart();
    }
    // Tests that change m_limits call this afterwards, so that the new session is built with the
    // new values. m_pending is kept, so drain the old session first; otherwise its leftover bytes
    // would be read as output of the new one.
    void Restart() {
        m_session = std::make_unique<DataSession>(vntd::SessionContext{1, "demo"}, m_dispatcher, m_limits,
                                                  m_log, m_now);
    }

    // A failed ASSERT in here leaves Send alone; the calling test carries on.
    void Send(const std::vector<vnt::OFrame>& frames) {
        for (const auto& frame : frames) {
            m_session->Receive(wire::Bytes(frame), m_now);
            // The client waits for the acknowledgement of each frame it sends.
            ASSERT_FALSE(TakeAck()) << "frame not acknowledged";
        }
    }
    void Ack() { m_session->Receive(std::string(1, '\x40'), m_now); }

    // Takes one leading acknowledgement; true when there was none.
    bool TakeAck() {
        // The session is drained only when nothing is left over. An answer frame that arrived
        // behind the acknowledgement stays in m_pending for TakeFrame.
        if (m_pending.empty())
            m_pending = Drain();
        if (m_pending.empty() || m_pending[0] != '\x40')
            return true;
        m_pending.erase(0, 1);
        return false;
    }
    std::string Drain() {
        // The bytes are copied before Written tells the session that they have gone out.
        std::string out(m_session->Pending());
        m_session->Written(out.size(), m_now);
        return out;
    }
    // The one frame the server has sent, or none; never more than one per acknowledgement.
    std::optional<vnt::OFrame> TakeFrame() {
        m_pending += Drain();
        if (m_pending.empty())
            return std::nullopt;
        EXPECT_EQ(m_pending.size(), vnt::OFrame::Size) << "more than one frame before an acknowledgement";
        // A partial frame stays in m_pending, and the caller sees it as no frame.
        if (m_pending.size() < vnt::OFrame::Size)
            return std::nullopt;
        auto frame = wire::FrameOf(m_pending);
        m_pending.erase(0, vnt::OFrame::Size);
        return frame;
    }
    // Acknowledges and collects every frame the server sends until it falls silent (bounded).
    std::vector<vnt::OFrame> TakeAll(std::size_t bound = 100000) {
        std::vector<vnt::OFrame> frames;
        while (frames.size() < bound) {
            auto frame = TakeFrame();
            if (!frame)
                break;
            frames.push_back(*frame);
            // The acknowledgement lets the session send its next frame, which the next TakeFrame
            // collects. The last frame is acknowledged as well, so no acknowledgement is
            // outstanding afterwards.
            Ack();
        }
        return frames;
    }
    // Rebuilds the packets the server sent under one handle with the request assembler.
    vntd::IncomingRequest Assemble(const std::vector<vnt::OFrame>& frames, unsigned handle) {
        vntd::IncomingRequest message;
        vntd::ReceiveLimits limits;
        limits.uploadDirectory = m_directory.Path() / "client";
        for (const auto& frame : frames)
            if (frame.Handle() == handle)
                message.AddFrame(frame, limits);
        return message;
    }

    vnt::test::TempDirectory m_directory;
    vntd::CommandDispatcher m_dispatcher;
    vntd::SessionLimits m_limits;
    std::ostringstream m_log;
    // Declared after the dispatcher, the limits and the log it is built with, so it is destroyed
    // before them.
    std::unique_ptr<DataSession> m_session;
    // The tests' clock. It stands still unless a test moves it.
    DataSession::Clock::time_point m_now{};
    std::string m_pending;
};

TEST_F(DataSessionTest, EchoIsAnsweredUnderTheSameHandleOneFrameAtATime) {
    Send(wire::CommandFrames(3, "ECHO \"ciao \"\"tutti\"\"\""));
    auto first = TakeFrame();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Handle(), 3u);
    EXPECT_EQ(first->PacketNumber(), 0u);
    EXPECT_TRUE(first->IsLast());
    EXPECT_EQ(first->HeaderType(), vnt::OFrame::Command);
    EXPECT_EQ(first->HeaderPacketCount(), 2u);
    EXPECT_EQ(first->HeaderPriority(), 4u);
    const std::string script = "ECHO \"ciao \"\"tutti\"\"\"\n";
    EXPECT_EQ(first->HeaderLength(), script.size());
    // A command's text starts at byte 10 of its first frame. A data packet has its tag there, so
    // its content starts at byte 11.
    EXPECT_EQ(wire::Content(*first, 10, script.size()), script);
    EXPECT_EQ(first->GetWireImage()[10 + script.size()], 0) << "bytes after the content are zero";

    EXPECT_FALSE(TakeFrame()) << "the data block waits for the acknowledgement";
    Ack();
    auto second = TakeFrame();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->Handle(), 3u);
    EXPECT_EQ(second->PacketNumber(), 1u);
    EXPECT_EQ(second->HeaderType(), vnt::OFrame::Data);
    EXPECT_EQ(second->HeaderPacketCount(), 0u) << "only the first packet carries the count";
    EXPECT_EQ(second->HeaderPriority(), 0u);
    EXPECT_EQ(second->GetWireImage()[10], 1) << "tag";
    EXPECT_EQ(wire::Content(*second, 11, second->HeaderLength()), "ciao \"tutti\"");
    Ack();
    EXPECT_FALSE(TakeFrame());
    EXPECT_TRUE(m_session->Idle());
}

TEST_F(DataSessionTest, AnswerPriorityFollowsTheRequest) {
    // The third argument is the request's priority. The echo test above leaves it out and gets 4
    // back.
    Send(wire::CommandFrames(1, "ECHO \"x\"", 2));
    auto frames = TakeAll();
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames[0].HeaderPriority(), 2u);
}

TEST_F(DataSessionTest, TestFileIsCutIntoFramesExactly) {
    // Name "t.bin" (5 bytes): 496 content bytes fit the first frame.
    struct Case {
        std::uint32_t length;
        std::size_t frames;
    };
    // The first frame spends 10 bytes on headers, 1 on the name's length and 5 on the name,
    // leaving 512 - 16 = 496; later frames spend 4 and leave 508. For 100000 bytes, 99504 remain
    // after the first frame and need 196 more, 197 in all. An empty file still takes one frame.
    const Case cases[] = {{0, 1}, {1, 1}, {496, 1}, {497, 2}, {496 + 508, 2}, {496 + 509, 3}, {100000, 197}};
    for (const Case& c : cases) {
        Restart();
        Send(wire::CommandFrames(5, "TESTFILE " + std::to_string(c.length) + " \"t.bin\""));
        const auto frames = TakeAll();
        ASSERT_EQ(frames.size(), c.frames) << c.length;
        const auto& header = frames[0];
        EXPECT_EQ(header.HeaderType(), vnt::OFrame::File);
        EXPECT_EQ(header.HeaderPacketCount(), 1u);
        EXPECT_EQ(header.HeaderLength(), c.length);
        EXPECT_EQ(header.GetWireImage()[10], 5);
        EXPECT_EQ(wire::Content(header, 11, 5), "t.bin");
        std::string content;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            EXPECT_EQ(frames[i].Handle(), 5u);
            EXPECT_EQ(frames[i].IsLast(), i + 1 == frames.size()) << c.length << " frame " << i;
            if (!frames[i].IsLast())
                EXPECT_EQ(frames[i].FrameNumber(), i);
            const std::size_t offset = i == 0 ? 16 : 4;
            // The last frame may be partly filled, so no more than the remaining length is taken
            // from it.
            const std::size_t take = std::min<std::size_t>(c.length - content.size(), 512 - offset);
            content += wire::Content(frames[i], offset, take);
        }
        ASSERT_EQ(content.size(), c.length);
        // The fatal check stops at the first wrong byte instead of reporting up to 100000 of them.
        for (std::size_t i = 0; i < content.size(); ++i)
            ASSERT_EQ(static_cast<std::uint8_t>(content[i]), vntd::TestPatternByte(i))
                << c.length << " at " << i;
    }
}

TEST_F(DataSessionTest, MalformedTestFileArgumentsStillComplete) {
    // No length, a length that is no number, and one beyond 32 bits. Each is answered with a
    // single data packet in place of the file, so the client's request still ends.
    for (const char* command : {"TESTFILE", "TESTFILE x", "TESTFILE 99999999999"}) {
        Restart();
        Send(wire::CommandFrames(2, command));
        const auto answer = Assemble(TakeAll(), 2);
        ASSERT_EQ(answer.Packets().size(), 1u) << command;
        EXPECT_EQ(answer.Packets()[0].type, vnt::OFrame::Data);
    }
}

TEST_F(DataSessionTest, UnknownCommandAndEmptyRequestComplete) {
    struct Case {
        const char* name;
        std::vector<vnt::OFrame> frames;
        std::string notice;
    };
    std::vector<OutgoingPacket> dataOnly;
    dataOnly.push_back(OutgoingPacket::Data("x", 7));
    const Case cases[] = {
        {"unknown", wire::CommandFrames(4, "GETMAIL 12"), "Comando non disponibile: GETMAIL"},
        {"blank", wire::CommandFrames(4, "   "), "Richiesta senza comando"},
        {"data-only", wire::RequestFrames(4, 4, std::move(dataOnly)), "Richiesta senza comando"},
    };
    for (const Case& c : cases) {
        Restart();
        Send(c.frames);
        const auto frames = TakeAll();
        ASSERT_EQ(frames.size(), 1u) << c.name;
        EXPECT_EQ(frames[0].Handle(), 4u);
        EXPECT_EQ(frames[0].HeaderPacketCount(), 1u) << "one announced packet completes the client's request";
        EXPECT_EQ(frames[0].HeaderType(), vnt::OFrame::Data);
        EXPECT_EQ(wire::Content(frames[0], 11, frames[0].HeaderLength()), c.notice) << c.name;
    }
    // The log is shared by the sessions Restart creates, so the line from the first case is still
    // there after the loop.
    EXPECT_NE(m_log.str().find("unknown command GETMAIL"), std::string::npos);
}

TEST_F(DataSessionTest, MultiFrameRequestIsAnsweredOnlyWhenComplete) {
    // With the command word and the quotes the text is 597 characters. The first frame holds 512 -
    // 10 = 502 of them, so a second frame is needed.
    const std::string text(590, 'x');
    const auto frames = wire::CommandFrames(6, "ECHO \"" + text + "\"");
    ASSERT_EQ(frames.size(), 2u);
    Send({frames[0]});
    EXPECT_FALSE(TakeFrame()) << "only an acknowledgement after the first frame";
    Send({frames[1]});
    const auto answer = Assemble(TakeAll(), 6);
    ASSERT_NE(answer.DataByTag(1), nullptr);
    EXPECT_EQ(*answer.DataByTag(1), text);
}

TEST_F(DataSessionTest, UploadedFileLandsInTheSessionFolderUnderItsLastName) {
    const std::string content(1500, 'F');
    std::string path = (m_directory.Path() / "source.txt").string();
    // The temporary stream is closed at the end of this statement, so the content is on disk
    // before FileSource opens the path.
    std::ofstream(path, std::ios::binary) << content;
    std::vector<OutgoingPacket> packets;
    packets.push_back(OutgoingPacket::Command("ECHO \"x\""));
    // Of this name only the part after the last backslash may be used. The checks below look for
    // the file inside the upload folder and make sure that none appeared one level above it.
    packets.push_back(OutgoingPacket::File("..\\..\\evil.txt", vntd::FileSource::Open(path)));
    Send(wire::RequestFrames(7, 2, std::move(packets)));
    EXPECT_EQ(Assemble(TakeAll(), 7).Packets().size(), 2u);
    std::ifstream stored(m_limits.receive.uploadDirectory / "evil.txt", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(stored)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, content);
    EXPECT_FALSE(std::filesystem::exists(m_directory.Path() / "evil.txt"));
}

TEST_F(DataSessionTest, OversizedRequestIsReceivedAndRefused) {
    m_limits.receive.maxBufferedContent = 1000;
    Restart();
    // Send still expects an acknowledgement for each frame, so the request must be taken in to its
    // end although it passes the limit early. The refusal comes afterwards as one frame.
    Send(wire::CommandFrames(8, "ECHO \"" + std::string(3000, 'y') + "\""));
    const auto frames = TakeAll();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(wire::Content(frames[0], 11, frames[0].HeaderLength()), "Richiesta troppo grande");
}

TEST_F(DataSessionTest, PushStartsAnExchangeUnderHandleZeroAfterTheAnswer) {
    Send(wire::CommandFrames(2, "PUSH \"GO MAIN_FORM\""));
    const auto frames = TakeAll();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].Handle(), 2u);
    // The OK under the request's own handle has to come first; the pushed command follows as a
    // separate exchange under handle 0.
    EXPECT_EQ(wire::Content(frames[0], 11, 2), "OK");
    EXPECT_EQ(frames[1].Handle(), 0u);
    EXPECT_EQ(frames[1].HeaderType(), vnt::OFrame::Command);
    EXPECT_EQ(frames[1].HeaderPacketCount(), 1u);
    EXPECT_EQ(wire::Content(frames[1], 10, frames[1].HeaderLength()), "GO MAIN_FORM");

    // The client's reply to that exchange comes back under handle 0 and is answered there.
    Send(wire::CommandFrames(0, "ECHO \"r\""));
    const auto reply = TakeAll();
    ASSERT_FALSE(reply.empty());
    EXPECT_EQ(reply[0].Handle(), 0u);
}

TEST_F(DataSessionTest, ReusedHandleWithdrawsAnAnswerNotYetSent) {
    Send(wire::CommandFrames(1, "TESTFILE 3000 \"a\""));
    // This frame is left unacknowledged, which holds back whatever is queued behind it. Both
    // requests under handle 2 therefore arrive before an answer to either can be sent.
    ASSERT_TRUE(TakeFrame());
    Send(wire::CommandFrames(2, "ECHO \"old\""));
    Send(wire::CommandFrames(2, "ECHO \"new\""));
    Ack();
    const auto frames = TakeAll();
    const auto answer = Assemble(frames, 2);
    ASSERT_NE(answer.DataByTag(1), nullptr);
    EXPECT_EQ(*answer.DataByTag(1), "new");
    // Counts how often an answer under handle 2 begins. Two would mean that the withdrawn answer
    // went out as well.
    EXPECT_EQ(std::count_if(frames.begin(), frames.end(),
                            [](const vnt::OFrame& f) { return f.Handle() == 2 && f.PacketNumber() == 0; }),
              1);
}

// Five packets under handle 0: the first frame of the last one begins with
// the byte 0x40 (handle 0, packet 4), the value of an acknowledgement.
std::vector<vnt::OFrame> RequestWithAnAcknowledgementLikeFrame() {
    std::vector<OutgoingPacket> packets;
    packets.push_back(OutgoingPacket::Command("ECHO \"q\""));
    for (std::uint8_t tag = 2; tag < 6; ++tag)
        packets.push_back(OutgoingPacket::Data("d", tag));
    auto frames = wire::RequestFrames(0, 4, std::move(packets));
    EXPECT_EQ(frames.size(), 5u);
    EXPECT_EQ(frames.back().GetWireImage()[0], DataSession::Ack);
    return frames;
}

// Whether the answer to that request ("q" under handle 0) is among frames.
bool HasEchoOfQ(const std::vector<vnt::OFrame>& frames) {
    return std::any_of(frames.begin(), frames.end(), [](const vnt::OFrame& frame) {
        return frame.Handle() == 0 && frame.HeaderType() == vnt::OFrame::Data &&
               wire::Content(frame, 11, frame.HeaderLength()) == "q";
    });
}

TEST_F(DataSessionTest, FrameStartingLikeAnAcknowledgementIsAFrameWhileNoneIsOwed) {
    Send(RequestWithAnAcknowledgementLikeFrame());
    EXPECT_TRUE(HasEchoOfQ(TakeAll()));
}

TEST_F(DataSessionTest, AcknowledgementThenFrameStartingLikeOneInOneSegment) {
    Send(wire::CommandFrames(1, "TESTFILE 2000 \"b\""));
    ASSERT_TRUE(TakeFrame());
    auto frames = RequestWithAnAcknowledgementLikeFrame();
    const vnt::OFrame last = frames.back();
    frames.pop_back();
    Send(frames);
    m_session->Receive("\x40" + wire::Bytes(last), m_now);
    ASSERT_FALSE(TakeAck()) << "the frame after the acknowledgement is whole";
    const auto answers = TakeAll();
    EXPECT_EQ(Assemble(answers, 1).Packets().size(), 1u);
    EXPECT_TRUE(HasEchoOfQ(answers));
}

// A frame the server queues while it is still decoding a read cannot be
// answered by bytes of that same read.
TEST_F(DataSessionTest, BytesReadBeforeAFrameLeftAreNeverItsAcknowledgement) {
    auto frames = RequestWithAnAcknowledgementLikeFrame();
    const vnt::OFrame last = frames.back();
    frames.pop_back();
    Send(frames);
    // The push sends a frame at once, before the rest of the read is decoded.
    const auto push = wire::CommandFrames(2, "PUSH \"GO MAIN_FORM\"");
    ASSERT_EQ(push.size(), 1u);
    m_session->Receive(wire::Bytes(push[0]) + wire::Bytes(last), m_now);
    const std::string out = Drain();
    ASSERT_EQ(out.size(), 2 + vnt::OFrame::Size) << "both frames acknowledged, one frame sent";
    EXPECT_EQ(out.front(), '\x40');
    EXPECT_EQ(out.back(), '\x40');
    EXPECT_TRUE(m_session->AwaitingAck());
    Ack();
    EXPECT_TRUE(HasEchoOfQ(TakeAll()));
}

TEST_F(DataSessionTest, AckAndFrameInOneSegment) {
    Send(wire::CommandFrames(1, "TESTFILE 2000 \"b\""));
    ASSERT_TRUE(TakeFrame());
    // The client's acknowledgement glued to its next request's frame.
    const auto next = wire::CommandFrames(2, "ECHO \"g\"");
    m_session->Receive("\x40" + wire::Bytes(next[0]), m_now);
    // TakeAck looks at the leading byte, so the session's own acknowledgement has to come out
    // ahead of the next file frame.
    ASSERT_FALSE(TakeAck());
    const auto frames = TakeAll();
    EXPECT_EQ(Assemble(frames, 1).Packets().size(), 1u);
    ASSERT_NE(Assemble(frames, 2).DataByTag(1), nullptr);
}

TEST_F(DataSessionTest, SilentClientIsDroppedAfterTheAckTimeout) {
    Send(wire::CommandFrames(1, "ECHO \"t\""));
    ASSERT_TRUE(TakeFrame());
    EXPECT_TRUE(m_session->Check(m_now + 29s));
    // Reaching the limit exactly already counts as expired, as it does for the idle time-out.
    EXPECT_FALSE(m_session->Check(m_now + 30s));
    EXPECT_EQ(m_session->FailureReason(), "no acknowledgement within the time-out");
}

TEST_F(DataSessionTest, IdleClientIsDroppedAfterTheIdleTimeOutAndActivityRestartsIt) {
    m_limits.idleTimeout = 10min;
    Restart();
    ASSERT_TRUE(m_session->NextDeadline());
    EXPECT_EQ(*m_session->NextDeadline(), m_now + 10min);
    EXPECT_TRUE(m_session->Check(m_now + 9min));

    // A request heard at minute 9 starts the count again.
    m_now += 9min;
    Send(wire::CommandFrames(3, "ECHO \"x\""));
    // Acknowledges the whole answer. With a frame still outstanding, the 30-second acknowledgement
    // time-out would strike long before the idle one.
    TakeAll();
    EXPECT_TRUE(m_session->Check(m_now + 9min));
    EXPECT_FALSE(m_session->Check(m_now + 10min));
    EXPECT_EQ(m_session->FailureReason(), "idle for longer than the time-out");
}

TEST_F(DataSessionTest, AnAnswerWaitingForItsAcknowledgementIsNotIdle) {
    m_limits.idleTimeout = 1s;
    m_limits.ackTimeout = 30s;
    Restart();
    // The answer is not acknowledged in this test. At 29 seconds the idle limit of 1 second is
    // long past, while the acknowledgement limit of 30 is not.
    Send(wire::CommandFrames(3, "TESTFILE 5000"));
    ASSERT_TRUE(m_session->AwaitingAck());
    EXPECT_TRUE(m_session->Check(m_now + 29s)) << "the acknowledgement time-out rules meanwhile";
}

// Unfinished requests may each hold up to the request cap; all of them
// together are held to the session's own cap (three of about 1500 bytes fit).
TEST_F(DataSessionTest, UnfinishedRequestsOverTheSessionCapDropTheSession) {
    m_limits.maxHeldBytes = 5000;
    Restart();
    const std::string text(2000, 'z');
    // The command is 2007 characters and takes four frames. Without the last one, 502 + 508 + 508
    // = 1518 stay held, so three requests come to 4554 and the fourth passes 5000.
    auto unfinished = [&](unsigned handle) {
        auto frames = wire::CommandFrames(handle, "ECHO \"" + text + "\"");
        frames.pop_back(); // never finished
        return frames;
    };
    for (unsigned handle = 1; handle <= 3; ++handle) {
        Send(unfinished(handle));
        EXPECT_TRUE(m_session->Check(m_now)) << handle;
    }
    // Passed straight to Receive, because Send would demand an acknowledgement that a dropped
    // session need not give.
    for (const auto& frame : unfinished(4))
        m_session->Receive(wire::Bytes(frame), m_now);
    EXPECT_FALSE(m_session->Check(m_now));
    EXPECT_EQ(m_session->FailureReason(), "unfinished requests hold more than 5000 bytes");
    EXPECT_GT(m_session->HeldBytes(), 5000u);
}

TEST_F(DataSessionTest, IncompleteFrameIsDroppedAfterItsTimeout) {
    // 100 bytes are less than a frame, so the session has to wait for the rest, and the time-out
    // for partial frames applies.
    m_session->Receive(std::string(100, '\x01'), m_now);
    ASSERT_TRUE(m_session->NextDeadline());
    EXPECT_TRUE(m_session->Check(m_now + 1s));
    EXPECT_FALSE(m_session->Check(m_now + 30s));
}

TEST_F(DataSessionTest, GarbageFramesAreAcknowledgedThenDropTheClient) {
    vnt::OFrame garbage; // packet type 0
    garbage.GetWireImage()[0] = 0x01;
    // Stops one short of the limit. Written as i + 1 so that a limit of 0 cannot wrap around. Send
    // also checks that the malformed frames are acknowledged.
    for (std::size_t i = 0; i + 1 < m_limits.maxMalformedFrames; ++i)
        Send({garbage});
    EXPECT_FALSE(m_session->Failed());
    Send(wire::CommandFrames(1, "ECHO \"still fine\""));
    EXPECT_FALSE(TakeAll().empty());
    // A full allowance is sent, enough to fail whether or not the good request in between cleared
    // the count.
    for (std::size_t i = 0; i < m_limits.maxMalformedFrames; ++i)
        m_session->Receive(wire::Bytes(garbage), m_now);
    EXPECT_TRUE(m_session->Failed());
}

} // namespace
