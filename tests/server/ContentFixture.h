/*
 * Runs the content commands against a fresh seeded database through a real data session, with
 * frames handed over in memory. Ask turns a command and its data blocks into request frames, feeds
 * them to the session and checks the acknowledgement of each. Collect then plays the client: it
 * acknowledges each answer frame and joins the frames into packets by packet number. Output that
 * has been drained but not yet read waits in m_pending, which links the two halves. Since the test
 * framework builds a new fixture for each test, what one test stores is not seen by the next.
 */
#pragma once

#include "core/ContentCommands.h"
#include "core/ContentStore.h"
#include "core/DataSession.h"

#include "support/TempDirectory.h"
#include "WireHelpers.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace content_test {

// One answer as the client rebuilds it: the script, the data blocks by tag
// and the items by number.
struct ReceivedAnswer {
    // Zero means that the request got no answer at all, which is how tests recognise commands the
    // client sends without waiting.
    std::size_t frameCount = 0;
    // Empty optional when no command packet came, which differs from a script of no characters.
    std::optional<std::string> script;
    std::map<unsigned, std::string> data;
    std::map<std::uint32_t, std::string> items;
};

// A seeded content database and a data session whose dispatcher knows the
// content commands: requests go in as frames, answers come out as frames,
// no socket in between.
class ContentFixture : public ::testing::Test {
protected:
    // A failed open is recorded and construction goes on, because fatal assertions can't be used
    // in a constructor. The user "demo" given to the session is the name that tests look for in
    // stored rows.
    ContentFixture() {
        std::string reason;
        const bool opened = m_store.Open((m_directory.Path() / "content.sqlite").string(), reason);
        EXPECT_TRUE(opened) << reason;
        vntd::RegisterContentCommands(m_dispatcher, m_store);
        vntd::SessionLimits limits;
        limits.receive.uploadDirectory = m_directory.Path() / "uploads";
        m_session =
            std::make_unique<vntd::DataSession>(vntd::SessionContext{7, "demo"}, m_dispatcher, limits, m_log);
    }

    // Sends a request (command text, then data blocks) and collects its answer.
    ReceivedAnswer Ask(std::string command, std::vector<std::pair<std::string, std::uint8_t>> data = {},
                       unsigned handle = 3) {
        std::vector<vntd::OutgoingPacket> packets;
        packets.push_back(vntd::OutgoingPacket::Command(std::move(command)));
        for (auto& [bytes, tag] : data)
            packets.push_back(vntd::OutgoingPacket::Data(std::move(bytes), tag));
        // The session must answer each request frame with the byte 0x40 at the front of m_pending.
        // That byte is removed, and whatever follows it is the start of the answer and stays for
        // Collect.
        for (const auto& frame : wire::RequestFrames(handle, 4, std::move(packets))) {
            m_session->Receive(wire::Bytes(frame), m_now);
            m_pending += Drain();
            EXPECT_FALSE(m_pending.empty() || m_pending[0] != '\x40') << "frame not acknowledged";
            if (!m_pending.empty())
                m_pending.erase(0, 1);
        }
        return Collect(handle);
    }

    // The script of an answer, failing the test when it has none.
    std::string Script(const ReceivedAnswer& answer) {
        EXPECT_TRUE(answer.script.has_value()) << "no command packet";
        // Falling back to an empty text lets the caller's comparisons run on after the failure
        // instead of throwing.
        return answer.script.value_or("");
    }

    // Gives the first column of the first row. A query without rows gives -1, so it can't be
    // mistaken for a count of zero.
    std::int64_t Count(const std::string& sql) {
        auto statement = m_store.Database().Prepare(sql);
        return statement.Step() ? statement.Int(0) : -1;
    }

    // Members are destroyed in reverse order: the session goes before the log, the dispatcher and
    // the store, and the store before the directory holding its database file. Keep this order
    // when adding members.
    vnt::test::TempDirectory m_directory;
    vntd::ContentStore m_store;
    vntd::CommandDispatcher m_dispatcher;
    std::ostringstream m_log;
    std::unique_ptr<vntd::DataSession> m_session;
    // Passed as the time of each Receive and Written, and not advanced here, so no time passes for
    // the session during a test.
    vntd::DataSession::Clock::time_point m_now{};
    std::string m_pending;

private:
    std::string Drain() {
        // The bytes are copied before Written reports them as sent, so the result doesn't depend
        // on the session's buffer afterwards.
        std::string out(m_session->Pending());
        m_session->Written(out.size(), m_now);
        return out;
    }

    // Acknowledges every frame until the server falls silent (bounded) and
    // rebuilds the packets sent under the handle.
    ReceivedAnswer Collect(unsigned handle) {
        ReceivedAnswer answer;
        struct Building {
            unsigned type = 0;
            std::uint32_t length = 0;
            unsigned tag = 0;
            std::uint32_t item = 0;
            std::string content;
        };
        std::map<unsigned, Building> packets;
        // The loop ends when less than a whole frame is waiting. The bound turns a session that
        // keeps sending into a finished loop instead of a hanging test.
        for (std::size_t bound = 0; bound < 10000; ++bound) {
            m_pending += Drain();
            if (m_pending.size() < vnt::OFrame::Size)
                break;
            const vnt::OFrame frame = wire::FrameOf(m_pending);
            m_pending.erase(0, vnt::OFrame::Size);
            // Acknowledging the frame just taken is what allows the session to put out the next
            // one.
            m_session->Receive(std::string(1, '\x40'), m_now);
            EXPECT_EQ(frame.Handle(), handle);
            ++answer.frameCount;
            const auto& bytes = frame.GetWireImage();
            const unsigned number = frame.PacketNumber();
            // Must be worked out before the lookup below, because operator[] inserts the packet
            // and would make it look already known.
            const bool first = !packets.count(number);
            Building& packet = packets[number];
            std::size_t offset = vnt::OFrame::ContinuationContentOffset;
            if (first) {
                packet.type = frame.HeaderType();
                packet.length = frame.HeaderLength();
                offset = vnt::OFrame::TypeFieldsOffset;
                // The tag byte of a data packet and the four-byte number of an item sit before the
                // content and are not counted in the packet's length.
                if (packet.type == vnt::OFrame::Data)
                    packet.tag = bytes[offset++];
                if (packet.type == vnt::OFrame::Item) {
                    packet.item = frame.ReadU32(offset);
                    offset += 4;
                }
            }
            // Takes the rest of the packet or the rest of the frame, whichever is smaller, so
            // bytes after the packet's end don't get into the content.
            const std::size_t take =
                std::min<std::size_t>(packet.length - packet.content.size(), vnt::OFrame::Size - offset);
            packet.content.append(reinterpret_cast<const char*>(bytes.data()) + offset, take);
        }
        // Packets are visited by rising number, so if two command packets came, the script of the
        // higher number would remain.
        for (auto& [number, packet] : packets) {
            EXPECT_EQ(packet.content.size(), packet.length) << "packet " << number << " incomplete";
            if (packet.type == vnt::OFrame::Command)
                answer.script = packet.content;
            else if (packet.type == vnt::OFrame::Data)
                answer.data[packet.tag] = packet.content;
            else if (packet.type == vnt::OFrame::Item)
                answer.items[packet.item] = packet.content;
        }
        return answer;
    }
};

inline bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

} // namespace content_test
