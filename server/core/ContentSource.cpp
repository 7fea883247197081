#include "core/ContentSource.h"

#include <cstring>
#include <filesystem>
#include <limits>

namespace vntd {

bool BufferSource::Read(std::uint8_t* destination, std::size_t count) {
    if (count > m_bytes.size() - m_position)
        return false;
    std::memcpy(destination, m_bytes.data() + m_position, count);
    m_position += count;
    return true;
}

bool TestPatternSource::Read(std::uint8_t* destination, std::size_t count) {
    if (m_position + count > m_length)
        return false;
    // The pattern counts 0 to 250 over and over. One division per read, not
    // one per byte: a frame's worth of them was a good part of the emulator's
    // time per frame of a test transfer.
    constexpr std::uint8_t last = TestPatternByte(250);
    std::uint8_t next = TestPatternByte(m_position);
    for (std::size_t i = 0; i < count; ++i) {
        destination[i] = next;
        next = next == last ? 0 : static_cast<std::uint8_t>(next + 1);
    }
    m_position += count;
    return true;
}

std::unique_ptr<FileSource> FileSource::Open(const std::string& path, std::uint64_t offset) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > std::numeric_limits<std::uint32_t>::max() || offset > size)
        return nullptr;
    auto source = std::unique_ptr<FileSource>(new FileSource);
    source->m_file.open(path, std::ios::binary);
    if (!source->m_file || !source->m_file.seekg(static_cast<std::streamoff>(offset)))
        return nullptr;
    source->m_length = static_cast<std::uint32_t>(size - offset);
    return source;
}

bool FileSource::Read(std::uint8_t* destination, std::size_t count) {
    return static_cast<bool>(
        m_file.read(reinterpret_cast<char*>(destination), static_cast<std::streamsize>(count)));
}

} // namespace vntd
