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
    for (std::size_t i = 0; i < count; ++i)
        destination[i] = TestPatternByte(m_position + i);
    m_position += count;
    return true;
}

std::unique_ptr<FileSource> FileSource::Open(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > std::numeric_limits<std::uint32_t>::max())
        return nullptr;
    auto source = std::unique_ptr<FileSource>(new FileSource);
    source->m_file.open(path, std::ios::binary);
    if (!source->m_file)
        return nullptr;
    source->m_length = static_cast<std::uint32_t>(size);
    return source;
}

bool FileSource::Read(std::uint8_t* destination, std::size_t count) {
    return static_cast<bool>(
        m_file.read(reinterpret_cast<char*>(destination), static_cast<std::streamsize>(count)));
}

} // namespace vntd
