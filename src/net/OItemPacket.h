#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "net/OPacket.h"
#include "net/ReceivedFile.h"

namespace vnt {

// Packet type 4: an item of the item cache. The client only receives items,
// written as they arrive to "\ITEMS\<number>.ITM" below the client directory;
// the emulated server sends them from a file of its own.
class OItemPacket : public OPacket {
public:
    explicit OItemPacket(PacketEnvironment& environment);

    void SetItemNumber(std::uint32_t number);
    // Sending: the file whose bytes travel as the item's content.
    bool SetSource(const std::filesystem::path& source);
    std::uint32_t GetItemNumber() const { return m_itemNumber; }
    const std::filesystem::path& GetLocalPath() const { return m_localPath; }

    bool FirstFrame(const OFrame& frame) override;
    bool AddFrame(const OFrame& frame) override;
    void OnReceived() override { m_target.Close(); }

protected:
    void PrepareHeader(OFrame& frame) override;
    void ReadContent(std::uint8_t* destination, std::size_t count) override;

private:
    std::uint32_t m_itemNumber = 0;
    std::filesystem::path m_localPath;
    std::filesystem::path m_sourcePath;
    std::ifstream m_source;
    ReceivedFile m_target;
};

} // namespace vnt
