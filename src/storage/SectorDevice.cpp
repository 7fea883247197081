/*
 * Provides the two kinds of storage under a compound file, both reached through the SectorDevice
 * interface: a locked file driven by positioned system calls, and a growable string. Both fill
 * reads past the end with zeros and grow when written past it, so the callers need not know which
 * one they hold. OpenFileDevice opens, locks and measures the file, in that order, before it
 * builds the device, which then owns the descriptor and with it the lock.
 */
#include "storage/SectorDevice.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vnt {
namespace {

// Reads errno, so it has to be called before anything else can overwrite the value left by the
// failed call.
StorageError IoError(const std::string& what) {
    return {StorageError::Kind::Io, 0, what + ": " + std::strerror(errno)};
}

class FileDevice final : public SectorDevice {
public:
    FileDevice(int fd, bool writable, std::uint64_t size) : m_fd(fd), m_writable(writable), m_size(size) {}
    ~FileDevice() override { ::close(m_fd); } // closing drops the lock

    // Loops because pread may return fewer bytes than asked. In a file of 1000 bytes, reading 512
    // at offset 768 gets 232, then 0 for the end of the file, and the last 280 bytes are zeroed.
    StorageStatus ReadAt(std::uint64_t offset, char* data, std::size_t size) override {
        std::size_t done = 0;
        while (done < size) {
            const ssize_t got = ::pread(m_fd, data + done, size - done, static_cast<off_t>(offset + done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                return IoError("read");
            if (got == 0)
                break;
            done += static_cast<std::size_t>(got);
        }
        std::memset(data + done, 0, size - done);
        return StorageOk();
    }
    StorageStatus WriteAt(std::uint64_t offset, std::string_view bytes) override {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t put =
                ::pwrite(m_fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
            if (put < 0 && errno == EINTR)
                continue;
            // A result of zero counts as failure too, since retrying without progress could loop
            // forever.
            if (put <= 0)
                return IoError("write");
            done += static_cast<std::size_t>(put);
        }
        // Writing inside the file leaves the size alone; only a write that ends past it moves it.
        if (offset + bytes.size() > m_size)
            m_size = offset + bytes.size();
        return StorageOk();
    }
    StorageStatus Resize(std::uint64_t size) override {
        if (::ftruncate(m_fd, static_cast<off_t>(size)) != 0)
            return IoError("resize");
        m_size = size;
        return StorageOk();
    }
    StorageStatus Sync() override {
        // fdatasync also flushes the metadata needed to read the data back, such as a changed file
        // size, but may leave out timestamps.
        if (::fdatasync(m_fd) != 0)
            return IoError("sync");
        return StorageOk();
    }
    std::uint64_t Size() const override { return m_size; }
    bool Writable() const override { return m_writable; }

private:
    int m_fd;
    bool m_writable;
    // Set from fstat at opening and kept current by WriteAt and Resize, so Size needs no system
    // call.
    std::uint64_t m_size;
};

class BufferDevice final : public SectorDevice {
public:
    explicit BufferDevice(std::string bytes) : m_bytes(std::move(bytes)) {}

    StorageStatus ReadAt(std::uint64_t offset, char* data, std::size_t size) override {
        // Zeroing everything first covers both a read that runs past the end and one that starts
        // beyond it, where nothing is copied.
        std::memset(data, 0, size);
        if (offset < m_bytes.size())
            std::memcpy(data, m_bytes.data() + offset,
                        std::min<std::uint64_t>(size, m_bytes.size() - offset));
        return StorageOk();
    }
    StorageStatus WriteAt(std::uint64_t offset, std::string_view bytes) override {
        // Growing the string fills any gap between the old end and offset with zeros, as a file
        // does.
        if (offset + bytes.size() > m_bytes.size())
            m_bytes.resize(offset + bytes.size());
        std::memcpy(m_bytes.data() + offset, bytes.data(), bytes.size());
        return StorageOk();
    }
    StorageStatus Resize(std::uint64_t size) override {
        m_bytes.resize(size);
        return StorageOk();
    }
    StorageStatus Sync() override { return StorageOk(); }
    std::uint64_t Size() const override { return m_bytes.size(); }
    bool Writable() const override { return true; }
    const std::string& Bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

} // namespace

StorageResult<std::unique_ptr<SectorDevice>> OpenFileDevice(const std::filesystem::path& path,
                                                            FileAccess access, bool create) {
    const bool writable = access == FileAccess::ReadWrite || create;
    // O_CLOEXEC matters for the lock as well: a flock belongs to the open file description, so a
    // program started with an inherited descriptor would keep the file locked after it is closed
    // here.
    int flags = (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC;
    // O_TRUNC is not set, because open would then empty the file before the lock is tried.
    if (create)
        flags |= O_CREAT;
    const int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0)
        return IoError("open " + path.string());
    // LOCK_NB makes a conflicting lock fail at once with EWOULDBLOCK instead of waiting for the
    // other opener.
    if (::flock(fd, (writable ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        const bool busy = errno == EWOULDBLOCK;
        StorageError error = busy ? StorageError{StorageError::Kind::Locked, 0, path.string()}
                                  : IoError("lock " + path.string());
        ::close(fd);
        return error;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        // The error is built before close, which may change errno.
        StorageError error = IoError("stat " + path.string());
        ::close(fd);
        return error;
    }
    // From here on the device owns the descriptor, so an early return closes it through the
    // destructor; the paths above have to close it themselves.
    auto device = std::make_unique<FileDevice>(fd, writable, static_cast<std::uint64_t>(info.st_size));
    if (create) {
        StorageStatus emptied = device->Resize(0);
        if (!emptied)
            return emptied.Error();
    }
    return std::unique_ptr<SectorDevice>(std::move(device));
}

std::unique_ptr<SectorDevice> MemoryDevice(std::string bytes) {
    return std::make_unique<BufferDevice>(std::move(bytes));
}

std::string MemoryDeviceBytes(const SectorDevice& device) {
    const auto* buffer = dynamic_cast<const BufferDevice*>(&device);
    return buffer ? buffer->Bytes() : std::string();
}

} // namespace vnt
