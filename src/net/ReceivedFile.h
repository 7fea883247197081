#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace vnt {

// A file being written frame by frame as a packet arrives. Create replaces an
// existing file; after a failed write later writes are skipped and Close
// reports the failure, so a short file is never taken for a complete one.
class ReceivedFile {
public:
    bool Create(const std::filesystem::path& path);
    void Write(const std::uint8_t* bytes, std::size_t count);
    // True when the file was created and every byte reached it.
    bool Close();
    bool IsOpen() const { return m_stream.is_open(); }

private:
    std::ofstream m_stream;
};

// Where a received file is written until it is complete: "<path>.part".
std::filesystem::path PartialFilePath(const std::filesystem::path& path);

// The name a received file is stored under: the final component of what the
// server sent (drive, folders and parent references removed). None for a name
// that is empty, "." or "..", or holds control bytes.
std::optional<std::string> SafeReceivedFileName(std::string_view sent);

} // namespace vnt
