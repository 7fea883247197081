#pragma once

#include "wire/OFrame.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vntd {

struct ReceivedPacket {
    unsigned type = 0;
    std::uint32_t length = 0;
    std::uint32_t done = 0;
    std::uint8_t tag = 0;
    std::uint32_t itemNumber = 0;
    std::string content;              // command text or data block
    std::string fileName;             // as the client named it
    std::filesystem::path storedPath; // empty when the file could not be written
    bool finished = false;
};

// Where received files go and how much a request may buffer in memory.
struct ReceiveLimits {
    std::filesystem::path uploadDirectory;
    std::size_t maxBufferedContent = 16u << 20;
};

// One client request being rebuilt from its frames, the server's half of a
// request-table entry. Content grows only as it arrives (a declared length
// is never allocated up front); files stream to the upload folder under
// their final name component; a request over the memory cap is received but
// its content is dropped and Oversized() says so.
class IncomingRequest {
public:
    enum class Outcome { Ignored, Accepted, Complete };
    // The packet count of a request is a 4-bit field.
    static constexpr std::size_t MaxPackets = 15;

    Outcome AddFrame(const vnt::OFrame& frame, const ReceiveLimits& limits);
    void Reset();
    bool Started() const { return m_currentPacket >= 0; }

    unsigned Priority() const { return m_priority; }
    bool Oversized() const { return m_oversized; }
    // Command and data bytes held in memory so far.
    std::size_t BufferedBytes() const { return m_buffered; }
    const std::vector<ReceivedPacket>& Packets() const { return m_packets; }
    // The first command text, or none.
    const std::string* CommandText() const;
    const std::string* DataByTag(std::uint8_t tag) const;

    // The name a received file is stored under: the last component of what
    // the client sent, never a way out of the upload folder.
    static std::string SafeFileName(std::string_view name);

private:
    bool StartPacket(const vnt::OFrame& frame, const ReceiveLimits& limits);
    void Take(const std::uint8_t* bytes, std::size_t available);

    std::vector<ReceivedPacket> m_packets;
    std::unique_ptr<std::ofstream> m_file;
    int m_currentPacket = -1;
    unsigned m_expectedPackets = 0;
    unsigned m_priority = 0;
    std::size_t m_buffered = 0;
    std::size_t m_maxBuffered = 0;
    bool m_oversized = false;
};

} // namespace vntd
