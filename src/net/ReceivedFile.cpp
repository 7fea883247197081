#include "net/ReceivedFile.h"

#include <algorithm>

namespace vnt {

bool ReceivedFile::Create(const std::filesystem::path& path) {
    m_stream.open(path, std::ios::binary | std::ios::out | std::ios::trunc);
    return m_stream.is_open();
}

void ReceivedFile::Write(const std::uint8_t* bytes, std::size_t count) {
    if (m_stream.is_open() && m_stream.good() && count != 0)
        m_stream.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(count));
}

bool ReceivedFile::Close() {
    if (!m_stream.is_open())
        return false;
    m_stream.flush();
    const bool good = m_stream.good();
    m_stream.close();
    return good && !m_stream.fail();
}

std::optional<std::string> SafeReceivedFileName(std::string_view sent) {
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
