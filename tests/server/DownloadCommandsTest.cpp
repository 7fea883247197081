/*
 * Checks the download commands by handing request text straight to the dispatcher, with no socket
 * involved. The fixture opens a library in a temporary folder and registers the commands on it.
 * Ask turns a command line into request frames and dispatches them, and Content draws the frames
 * of a returned packet and joins their data. The last test drives a DataSession by hand instead,
 * carrying bytes and acknowledgements between client and server, to see a running download being
 * stopped.
 */
#include "core/DownloadCommands.h"
#include "core/DataSession.h"

#include "WireHelpers.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

// The library seeded in a fresh folder, and the download commands answering
// requests as the data session hands them over.
class DownloadCommandsTest : public ::testing::Test {
protected:
    DownloadCommandsTest() {
        std::string reason;
        EXPECT_TRUE(m_library.Open(m_directory.Path(), reason)) << reason;
        vntd::RegisterDownloadCommands(m_dispatcher, m_library);
    }

    // The command is cut into frames under handle 3 and gathered again by IncomingRequest, so the
    // dispatcher gets it as it would arrive over the wire from user demo. The returned packets
    // have not had their frames drawn yet.
    std::vector<vntd::OutgoingPacket> Ask(const std::string& command) {
        vntd::IncomingRequest request;
        for (const auto& frame : wire::CommandFrames(3, command))
            request.AddFrame(frame, {});
        return m_dispatcher.Dispatch(request, {7, "demo"}, m_log).packets;
    }
    // The bytes of a packet, frame by frame as the session sends them.
    static std::string Content(vntd::OutgoingPacket& packet, std::size_t headerBytes) {
        // Drawing the frames uses the packet up, so its content can be read once. The caller gives
        // the header size of the first frame: 10 bytes for a command, 11 for a data block, 11 plus
        // the name for a file. Later frames have 4 bytes. The final frame is taken whole, so
        // callers cut the result to Length().
        std::string content;
        bool first = true;
        while (auto frame = packet.NextFrame(3, 0, first ? 1 : 0, first ? 1 : 0)) {
            const std::size_t offset = first ? headerBytes : 4;
            const auto& wire = frame->GetWireImage();
            content.append(reinterpret_cast<const char*>(wire.data()) + offset, wire.size() - offset);
            first = false;
        }
        return content;
    }

    vnt::test::TempDirectory m_directory;
    vntd::DownloadLibrary m_library;
    vntd::CommandDispatcher m_dispatcher;
    std::ostringstream m_log;
};

TEST_F(DownloadCommandsTest, DownloadContinuesOnlyTheFileTheClientNamesAndHoldsLessOf) {
    const auto file = m_library.Find(902);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->name, "medio.bin");
    std::ifstream in(file->path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 200u * 1024);
    for (std::size_t i : {0u, 1u, 250u, 251u, 509u, 204799u})
        EXPECT_EQ(static_cast<std::uint8_t>(bytes[i]), vntd::GeneratedFileByte(i)) << i;

    struct Case {
        const char* command;
        std::uint32_t offset; // 0: the whole file, without a mark
    };
    // The file has 204800 bytes, so 204799 is the highest offset that still continues it and
    // leaves one byte to send. A mark at or past the end, another name, a missing mark or a
    // negative one falls back to the whole file. The name is compared without regard to case.
    const Case cases[] = {
        {"DOWNLOAD 902", 0},
        {"DOWNLOAD 902 medio.bin 4096", 4096},
        {"DOWNLOAD 902 MEDIO.BIN 1", 1},
        {"DOWNLOAD 902 medio.bin 204799", 204799},
        {"DOWNLOAD 902 medio.bin 204800", 0}, // holds it all already: sent again whole
        {"DOWNLOAD 902 medio.bin 999999", 0},
        {"DOWNLOAD 902 altro.bin 4096", 0},
        {"DOWNLOAD 902 medio.bin", 0},
        {"DOWNLOAD 902 medio.bin -5", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        auto packets = Ask(c.command);
        // A continued download is preceded by a data block that holds the offset as text. For 4096
        // that gives two packets: the block "4096" and a file packet of 204800 - 4096 = 200704
        // bytes.
        ASSERT_EQ(packets.size(), c.offset ? 2u : 1u);
        vntd::OutgoingPacket& filePacket = packets.back();
        EXPECT_EQ(filePacket.Type(), vnt::OFrame::File);
        EXPECT_EQ(filePacket.Length(), bytes.size() - c.offset);
        if (c.offset) {
            EXPECT_EQ(packets[0].Type(), vnt::OFrame::Data);
            EXPECT_EQ(Content(packets[0], 11).substr(0, packets[0].Length()), std::to_string(c.offset));
        }
        const std::string sent = Content(filePacket, 11 + file->name.size()).substr(0, filePacket.Length());
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing up to 200 KB of binary data.
        EXPECT_TRUE(sent == bytes.substr(c.offset)) << "content differs";
        EXPECT_EQ(m_library.Deliveries().back().offset, c.offset);
    }
    EXPECT_EQ(m_library.Deliveries().size(), std::size(cases));
}

TEST_F(DownloadCommandsTest, EveryPictureFormatIsInTheLibrary) {
    std::vector<std::string> names;
    // Ids without a file are skipped, so the numbering may have gaps.
    for (std::int64_t id = vntd::DownloadLibrary::FirstId; id < vntd::DownloadLibrary::FirstId + 20; ++id)
        if (const auto file = m_library.Find(id))
            names.push_back(file->name);
    for (const char* name : {"panorama.bmp", "panorama.gif", "panorama.jpg", "panorama.tif", "panorama.pcx",
                             "panorama.tga", "leggimi.txt", "grande.bin"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    EXPECT_EQ(m_library.Find(903)->size, vntd::DownloadLibrary::LargeFileSize);
}

TEST_F(DownloadCommandsTest, UnknownFilesAndMessagesAreAnsweredSoTheRequestEnds) {
    // The fixture opens no mailbox, yet the two mail commands must get a reply as well.
    for (const std::string command :
         {"DOWNLOAD 1", "DOWNLOAD", "GETITEMINFO 5", "DLOADMAIL 4", "DLOADMSG 4"}) {
        auto packets = Ask(command);
        ASSERT_FALSE(packets.empty()) << command;
        EXPECT_NE(packets[0].Type(), vnt::OFrame::File) << command;
    }
}

TEST_F(DownloadCommandsTest, FileInformationIsTheInformationDialogWithTheDescriptionAsBlockSix) {
    // The download comes first because the dialog shows the download count, expected as 1 below.
    // Dispatching the request is enough to count it: none of its frames is drawn here.
    Ask("DOWNLOAD 904");
    auto packets = Ask("GETITEMINFO 904");
    ASSERT_EQ(packets.size(), 2u);
    ASSERT_EQ(packets[0].Type(), vnt::OFrame::Command);
    const std::string script = Content(packets[0], 10).substr(0, packets[0].Length());
    const auto file = m_library.Find(904);
    ASSERT_TRUE(file);
    // Name, download count, size, creation, format, type.
    const std::string head = "FILEINFO \"leggimi.txt\" 1 " + std::to_string(file->size) + " \"";
    EXPECT_EQ(script.rfind(head, 0), 0u) << script;
    EXPECT_NE(script.find("\" \"TXT\" \"Testo\"\n"), std::string::npos) << script;
    ASSERT_EQ(packets[1].Type(), vnt::OFrame::Data);
    EXPECT_EQ(Content(packets[1], 11).substr(0, packets[1].Length()), file->description);
}

// KILLSRVREQ through a data session: the running download ends short at its
// next frame and the stop request is answered after it.
TEST_F(DownloadCommandsTest, KillServerRequestEndsTheRunningDownloadAtItsNextFrame) {
    vntd::SessionLimits limits;
    limits.receive.uploadDirectory = m_directory.Path() / "uploads";
    vntd::DataSession session({7, "demo"}, m_dispatcher, limits, m_log);
    // The same instant goes into each call, so no time passes for the session.
    const vntd::DataSession::Clock::time_point now{};
    std::string pending;
    const auto send = [&](unsigned handle, const std::string& command) {
        for (const auto& frame : wire::CommandFrames(handle, command))
            session.Receive(wire::Bytes(frame), now);
    };
    // The next frame the server sends, acknowledged; none when it is silent.
    const auto next = [&]() -> std::optional<vnt::OFrame> {
        // The pending bytes are copied before Written reports them as sent. They may hold more
        // than one frame takes, so the remainder stays in the string for the next call.
        pending += std::string(session.Pending());
        session.Written(session.Pending().size(), now);
        // Leading 0x40 bytes are the server's acknowledgements of the client's frames and must go
        // before a frame can be read.
        while (!pending.empty() && pending[0] == '\x40')
            pending.erase(0, 1);
        if (pending.size() < vnt::OFrame::Size)
            return std::nullopt;
        const vnt::OFrame frame = wire::FrameOf(pending);
        pending.erase(0, vnt::OFrame::Size);
        session.Receive(std::string(1, '\x40'), now);
        return frame;
    };
    send(3, "DOWNLOAD 902");
    // At 508 bytes a frame the file needs about 400 frames, so after five the download is still
    // running.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(next()) << i;
    send(4, "KILLSRVREQ 3");
    std::vector<vnt::OFrame> rest;
    // The bound exceeds the frames of the whole file: a download that ignored the request would
    // run to its end and fail the count below rather than loop on.
    for (int bound = 0; bound < 1000; ++bound) {
        auto frame = next();
        if (!frame)
            break;
        rest.push_back(*frame);
    }
    ASSERT_GE(rest.size(), 2u);
    EXPECT_LE(rest.size(), 4u); // the frame already on its way, the short last one, the notice
    EXPECT_EQ(rest.front().Handle(), 3u);
    const auto last = std::find_if(rest.begin(), rest.end(), [](const vnt::OFrame& frame) {
        return frame.Handle() == 3 && frame.IsLast();
    });
    ASSERT_NE(last, rest.end());
    EXPECT_EQ(rest.back().Handle(), 4u);
    EXPECT_FALSE(session.Failed());
}

} // namespace
