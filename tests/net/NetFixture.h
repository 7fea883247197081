#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/SettingsConnection.h"
#include "settings/OSettings.h"
#include "net/NetContext.h"
#include "wire/OFrame.h"
#include "net/OPacket.h"
#include "net/ORequestTable.h"
#include "platform/Directories.h"
#include "platform/PolledMessageQueue.h"
#include "platform/ProfileFile.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDirectory.h"

namespace vnt::test {

// A main frame that only has to exist so posts to it are queued.
class SilentWindow : public MessageTarget {
public:
    std::intptr_t HandleMessage(std::uint32_t, std::uintptr_t, std::intptr_t) override { return 0; }
};

// One side of the data connection: a throw-away client directory and
// settings file, the fake queue and prompts, and a request table wired to
// them as the channel would own it.
class NetPeer {
public:
    NetPeer()
        : m_root(m_folder.Folder("windows").parent_path()),
          directories(m_root / "windows", m_folder.Folder("client"), "vnt"),
          settings(ProfileFile(m_root / "windows" / "VNT.INI"), nullptr),
          mainFrame(queue.Register(frameWindow)), context{queue, prompts, connection, connection, directories, mainFrame} {}
    NetPeer(const NetPeer&) = delete;
    NetPeer& operator=(const NetPeer&) = delete;

    ~NetPeer() { table.reset(); }

    ORequestTable& Table() {
        if (!table)
            table = std::make_unique<ORequestTable>(context);
        return *table;
    }

    const std::filesystem::path& Root() const { return m_root; }
    std::filesystem::path ClientDir() const { return m_root / "client"; }

private:
    TempDirectory m_folder;
    std::filesystem::path m_root;

public:
    PolledMessageQueue queue;
    ScriptedPrompts prompts;
    Directories directories;
    OSettings settings;
    SettingsConnection connection{settings};
    SilentWindow frameWindow;
    WindowHandle mainFrame;
    NetContext context;
    std::unique_ptr<ORequestTable> table;
};

// A frame as the receiving side sees it: only the wire image survives the wire.
inline OFrame OverTheWire(const OFrame& sent) {
    OFrame received;
    received.GetWireImage() = sent.GetWireImage();
    return received;
}

// Every frame of the packet, in sending order.
inline std::vector<OFrame> CutIntoFrames(OPacket& packet, unsigned handle, unsigned packetNumber,
                                         unsigned packetCount, unsigned priority) {
    std::vector<OFrame> frames;
    for (int guard = 0; guard < 1 << 20; ++guard) {
        auto frame = packet.NextFrame(handle, packetNumber, packetCount, priority);
        if (!frame)
            break;
        frames.push_back(OverTheWire(*frame));
    }
    return frames;
}

// Every frame a submitted request hands out until it stops sending.
inline std::vector<OFrame> DrainRequest(ORequest& request) {
    std::vector<OFrame> frames;
    for (int guard = 0; guard < 1 << 20; ++guard) {
        auto frame = request.NextFrame(request.GetHandle());
        if (!frame)
            break;
        frames.push_back(OverTheWire(*frame));
    }
    return frames;
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Recognisable content: a wrong offset or a lost frame shows as a mismatch.
inline std::string Pattern(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>('A' + (i * 7 + i / 251) % 26);
    return bytes;
}

// Tests that need only the client side.
class NetFixture : public ::testing::Test {
protected:
    NetPeer client;
    PolledMessageQueue& queue = client.queue;
    ScriptedPrompts& prompts = client.prompts;
    ORequestTable& table = client.Table();
};

} // namespace vnt::test
