#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "net/OPacket.h"
#include "net/ReceivedFile.h"

namespace vnt {

// Packet type 3: a file with the name the other side sees. Sent files are
// read as their frames are built; received files land in the client's
// "\DLOAD\" folder under the final component of the sent name and are written
// as they arrive. A name that cannot be stored safely is refused: the frames
// are still taken, nothing is written.
class OFilePacket : public OPacket {
public:
    static constexpr std::size_t MaxNameLength = 255;

    explicit OFilePacket(PacketEnvironment& environment);

    // Sending: the local file and the name the server will see.
    bool SetFile(const std::filesystem::path& localPath, std::string_view name);
    // Receiving: the name as the header carries it.
    void SetName(std::string_view name) { m_name.assign(name); }
    // Receiving: the content continues the partial file from offset (the
    // answer's continuation mark), instead of being the whole file.
    void SetContinuation(std::uint32_t offset) { m_continueAt = offset; }
    const std::string& GetName() const { return m_name; }
    const std::filesystem::path& GetLocalPath() const { return m_localPath; }

    bool FirstFrame(const OFrame& frame) override;
    bool AddFrame(const OFrame& frame) override;
    void OnReceived() override;

protected:
    void PrepareHeader(OFrame& frame) override;
    void ReadContent(std::uint8_t* destination, std::size_t count) override;

private:
    void OfferInstaller();
    bool OpenTarget(const std::filesystem::path& path, const std::filesystem::path& root);

    std::string m_name;
    std::filesystem::path m_localPath;
    // Receiving: the final component the file is stored under, empty when refused.
    std::string m_storedName;
    std::uint32_t m_continueAt = 0;
    std::ifstream m_source;
    ReceivedFile m_target;
};

} // namespace vnt
