#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "storage/StorageError.h"

namespace vnt {

// The bytes under a compound file: a locked file on disk, or a buffer in
// memory (for fuzzing and for building a file before it is saved).
class SectorDevice {
public:
    virtual ~SectorDevice() = default;
    // Reads up to size bytes at offset; bytes past the end read as zero.
    virtual StorageStatus ReadAt(std::uint64_t offset, char* data, std::size_t size) = 0;
    virtual StorageStatus WriteAt(std::uint64_t offset, std::string_view bytes) = 0;
    virtual StorageStatus Resize(std::uint64_t size) = 0;
    // Returns once everything written so far is on stable storage.
    virtual StorageStatus Sync() = 0;
    virtual std::uint64_t Size() const = 0;
    virtual bool Writable() const = 0;
};

enum class FileAccess { ReadOnly, ReadWrite };

// Opens a file and takes an advisory lock on it (flock: exclusive for
// read-write, shared for reading), so a second opener fails instead of
// writing beside the first. With create set the file is made when missing and
// emptied once the lock is held, so a locked file is never emptied.
StorageResult<std::unique_ptr<SectorDevice>> OpenFileDevice(const std::filesystem::path& path,
                                                            FileAccess access, bool create);
std::unique_ptr<SectorDevice> MemoryDevice(std::string bytes);
// The whole content of a memory device (for tests and fuzzing); empty for a file device.
std::string MemoryDeviceBytes(const SectorDevice& device);

} // namespace vnt
