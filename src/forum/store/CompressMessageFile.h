#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "storage/StorageError.h"

namespace vnt {

class Directories;

// The downloaded-message file and the two names compression uses beside it.
struct MessageFilePaths {
    std::filesystem::path file;      // FORUMMSG.STG
    std::filesystem::path temporary; // the new file while it is written and checked
    std::filesystem::path backup;    // a second name for the old file until the new one replaced it
};
MessageFilePaths MessageFilePathsIn(const Directories& directories);

struct CompressionResult {
    enum class Outcome { Compressed, NoFile, Failed };
    Outcome outcome = Outcome::Failed;
    std::string step;                  // what was being done when it failed
    std::optional<StorageError> error; // why, when the storage layer said
    std::size_t messages = 0;          // live messages the new file holds
};

// Rewrites the file with only its live messages: forums and areas without
// one are left out, index entries keep their order. The new file is written
// beside the old one, read back and compared (every live message with its
// bytes, every index) and only then renamed over it; until then the old file
// is untouched, so any failure leaves it as it was and says where it failed.
CompressionResult CompressMessageFile(const MessageFilePaths& paths);
CompressionResult CompressMessageFile(const Directories& directories);

// What the caller tells the user: empty after a compression, else why not.
std::string CompressionFailureText(const CompressionResult& result);

} // namespace vnt
