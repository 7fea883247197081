#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vnt {

// A file being written frame by frame as a packet arrives. Create replaces an
// existing file; after a failed write later writes are skipped and Close
// reports the failure, so a short file is never taken for a complete one.
// The name comes from the server: a symbolic link planted at it is never
// followed, and a folder that resolves outside the given root is refused.
// Frames are gathered into larger writes; what arrived is on disk once the
// file is closed or the object goes.
class ReceivedFile {
public:
    ReceivedFile() = default;
    ~ReceivedFile();
    ReceivedFile(const ReceivedFile&) = delete;
    ReceivedFile& operator=(const ReceivedFile&) = delete;

    bool Create(const std::filesystem::path& path, const std::filesystem::path& root);
    // Opens an existing file to go on writing at offset; what lies beyond it
    // is cut off. False when the file is not there or holds fewer bytes.
    bool Continue(const std::filesystem::path& path, const std::filesystem::path& root, std::uint64_t offset);
    void Write(const std::uint8_t* bytes, std::size_t count);
    // True when the file was created and every byte reached it.
    bool Close();
    bool IsOpen() const { return m_fd >= 0; }

private:
    static constexpr std::size_t WriteSize = 64 * 1024;
    void Flush();

    int m_fd = -1;
    bool m_failed = false;
    std::vector<std::uint8_t> m_pending;
};

// Where a received file is written until it is complete: "<path>.part".
std::filesystem::path PartialFilePath(const std::filesystem::path& path);

// The name a received file is stored under: the final component of what the
// server sent (drive, folders and parent references removed). None for a name
// that is empty, "." or "..", or holds control bytes.
std::optional<std::string> SafeReceivedFileName(std::string_view sent);

} // namespace vnt
