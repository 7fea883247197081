/*
 * Delivers packet content in order from a string, a repeating test pattern or a file. Each source
 * keeps its own read position and offers no way back, so one object serves one transfer. A refused
 * read from the string or the pattern leaves the position as it was.
 */
#include "core/ContentSource.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <limits>

namespace vntd {

bool BufferSource::Read(std::uint8_t* destination, std::size_t count) {
    // m_position never passes the size, so this subtraction cannot wrap, while m_position + count
    // could.
    if (count > m_bytes.size() - m_position)
        return false;
    std::memcpy(destination, m_bytes.data() + m_position, count);
    m_position += count;
    return true;
}

namespace {

// Several periods of the pattern in a row: any read is a few copies out of it.
constexpr std::size_t PatternPeriod = 251;
constexpr std::size_t PatternTableSize = PatternPeriod * 8;

const std::array<std::uint8_t, PatternTableSize>& PatternTable() {
    // Built on the first call and shared by all pattern sources afterwards.
    static const auto table = [] {
        std::array<std::uint8_t, PatternTableSize> bytes{};
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = TestPatternByte(i);
        return bytes;
    }();
    return table;
}

} // namespace

bool TestPatternSource::Read(std::uint8_t* destination, std::size_t count) {
    if (m_position + count > m_length)
        return false;
    // Copied, not computed byte by byte: this runs between an acknowledgement
    // and the next frame of a test transfer.
    const auto& table = PatternTable();
    while (count > 0) {
        // The offset is at most 250, so one copy can take at least 2008 - 250 = 1758 bytes. At
        // position 300 the offset is 49, and the table holds 1959 bytes from there.
        const std::size_t offset = static_cast<std::size_t>(m_position % PatternPeriod);
        const std::size_t take = std::min(count, table.size() - offset);
        std::memcpy(destination, table.data() + offset, take);
        destination += take;
        count -= take;
        m_position += take;
    }
    return true;
}

std::unique_ptr<FileSource> FileSource::Open(const std::string& path, std::uint64_t offset) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // The size limit applies to the whole file, even when offset leaves little of it. An offset
    // equal to the size is accepted and gives an empty source.
    if (error || size > std::numeric_limits<std::uint32_t>::max() || offset > size)
        return nullptr;
    auto source = std::unique_ptr<FileSource>(new FileSource);
    source->m_file.open(path, std::ios::binary);
    if (!source->m_file || !source->m_file.seekg(static_cast<std::streamoff>(offset)))
        return nullptr;
    source->m_length = static_cast<std::uint32_t>(size - offset);
    return source;
}

// A read past the end puts the stream in a failed state, so this call and later ones return false;
// destination may be partly filled.
bool FileSource::Read(std::uint8_t* destination, std::size_t count) {
    return static_cast<bool>(
        m_file.read(reinterpret_cast<char*>(destination), static_cast<std::streamsize>(count)));
}

} // namespace vntd
