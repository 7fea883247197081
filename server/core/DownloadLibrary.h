#pragma once

#include "core/SqliteDatabase.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vntd {

// One file of the software library.
struct LibraryFile {
    std::int64_t id = 0;
    std::string name;
    std::int64_t size = 0; // bytes
    std::string format;
    std::string description;
    std::int64_t downloads = 0;
    std::filesystem::path path;
};

// One answer to DOWNLOAD: the content sent starts at offset of the file.
struct LibraryDelivery {
    std::int64_t id = 0;
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
};

// The files subscribers download: metadata in SQLite (DIR/downloads.sqlite),
// content on disk (DIR/files/). The first start seeds the sample files
// compiled in (files/ of the seed content); the generated test files, which
// are not kept in the source tree, are written when first asked for and
// again whenever they went missing.
class DownloadLibrary {
public:
    static constexpr std::uint32_t LargeFileSize = 64u << 20;
    static constexpr std::int64_t FirstId = 901;

    bool Open(const std::filesystem::path& dataDirectory, std::string& reason);
    bool IsOpen() const { return m_open; }

    std::optional<LibraryFile> Find(std::int64_t id);
    // Counts the download and keeps what was sent, for this run only.
    void CountDownload(const LibraryDelivery& delivery);
    const std::vector<LibraryDelivery>& Deliveries() const { return m_deliveries; }

private:
    bool Seed(std::string& reason);
    bool AddFile(std::int64_t id, const std::string& name, const std::string& format,
                 const std::string& description, std::string& reason);

    SqliteDatabase m_database;
    std::filesystem::path m_folder;
    std::vector<LibraryDelivery> m_deliveries;
    bool m_open = false;
};

// Byte i of a generated library file: a pattern whose period (251, a prime)
// never lines up with the frame size, so a misplaced frame shows.
std::uint8_t GeneratedFileByte(std::uint64_t index);

} // namespace vntd
