/*
 * Writes an incoming file through one descriptor, gathering bytes in memory and handing them to
 * the system in larger blocks. Create or Continue must succeed before Write has any effect. A
 * failed write is remembered, silences later writes and is reported only by Close. Two free
 * functions reduce a sent name to a bare file name and derive the partial file's path.
 */
#include "net/ReceivedFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vnt {

namespace {

// Whether folder, with every link resolved, lies inside root.
bool ResolvesInside(const std::filesystem::path& folder, const std::filesystem::path& root) {
    std::error_code error;
    const std::filesystem::path real = std::filesystem::canonical(folder, error);
    if (error)
        return false;
    const std::filesystem::path realRoot = std::filesystem::canonical(root, error);
    if (error)
        return false;
    // Compares whole path components, so root /a/b accepts /a/b/c but not /a/bc, which a plain
    // text prefix test would admit.
    const auto [rootEnd, realAt] = std::mismatch(realRoot.begin(), realRoot.end(), real.begin(), real.end());
    return rootEnd == realRoot.end();
}

} // namespace

ReceivedFile::~ReceivedFile() {
    if (m_fd >= 0) {
        Flush();
        ::close(m_fd);
    }
}

bool ReceivedFile::Create(const std::filesystem::path& path, const std::filesystem::path& root) {
    if (m_fd >= 0 || !ResolvesInside(path.parent_path(), root))
        return false;
    // The folder check leaves the last component unresolved, so O_NOFOLLOW makes the open fail
    // when that is a symbolic link.
    m_fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    m_failed = false;
    m_pending.clear();
    return m_fd >= 0;
}

bool ReceivedFile::Continue(const std::filesystem::path& path, const std::filesystem::path& root,
                            std::uint64_t offset) {
    if (m_fd >= 0 || !ResolvesInside(path.parent_path(), root))
        return false;
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status {};
    const auto at = static_cast<off_t>(offset);
    // With offset 100, a 150-byte file loses its last 50 bytes and writing goes on from there; a
    // 90-byte file is refused, since extending it would leave a gap of zeros.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < at ||
        ::ftruncate(fd, at) != 0 || ::lseek(fd, at, SEEK_SET) != at) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_failed = false;
    m_pending.clear();
    return true;
}

void ReceivedFile::Write(const std::uint8_t* bytes, std::size_t count) {
    if (m_fd < 0 || m_failed)
        return;
    m_pending.insert(m_pending.end(), bytes, bytes + count);
    if (m_pending.size() >= WriteSize)
        Flush();
}

void ReceivedFile::Flush() {
    const std::uint8_t* bytes = m_pending.data();
    std::size_t count = m_pending.size();
    while (!m_failed && count != 0) {
        const ssize_t written = ::write(m_fd, bytes, count);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            m_failed = true;
            return;
        }
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
    m_pending.clear();
}

bool ReceivedFile::Close() {
    if (m_fd < 0)
        return false;
    // Must come before the result is formed, as the last block's failure shows only in m_failed.
    Flush();
    const bool closed = ::close(m_fd) == 0;
    m_fd = -1;
    return closed && !m_failed;
}

std::optional<std::string> SafeReceivedFileName(std::string_view sent) {
    // Cuts at either slash or a colon on every platform: "C:\dir\a.txt" gives "a.txt", while
    // "dir/" leaves an empty name, refused below.
    const std::size_t cut = sent.find_last_of("\\/:");
    const std::string_view name = cut == std::string_view::npos ? sent : sent.substr(cut + 1);
    if (name.empty() || name == "." || name == "..")
        return std::nullopt;
    const bool control = std::any_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
    if (control)
        return std::nullopt;
    return std::string(name);
}

std::filesystem::path PartialFilePath(const std::filesystem::path& path) {
    return std::filesystem::path(path).concat(".part");
}

} // namespace vnt
