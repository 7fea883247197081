#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

namespace vntd {

// Where the content of an outgoing packet comes from, read front to back in
// frame-sized pieces, so a large file is never held in memory whole.
class ContentSource {
public:
    virtual ~ContentSource() = default;
    virtual std::uint32_t Length() const = 0;
    // Copies the next count bytes; false when the source cannot deliver them.
    virtual bool Read(std::uint8_t* destination, std::size_t count) = 0;
};

class BufferSource : public ContentSource {
public:
    explicit BufferSource(std::string bytes) : m_bytes(std::move(bytes)) {}
    std::uint32_t Length() const override { return static_cast<std::uint32_t>(m_bytes.size()); }
    bool Read(std::uint8_t* destination, std::size_t count) override;

private:
    std::string m_bytes;
    std::size_t m_position = 0;
};

// Bytes made up on the fly for test transfers: byte i is TestPatternByte(i).
class TestPatternSource : public ContentSource {
public:
    explicit TestPatternSource(std::uint32_t length) : m_length(length) {}
    std::uint32_t Length() const override { return m_length; }
    bool Read(std::uint8_t* destination, std::size_t count) override;

private:
    std::uint32_t m_length;
    std::uint64_t m_position = 0;
};

// 251 is prime, so a frame cut at the wrong place shows up as a wrong byte.
constexpr std::uint8_t TestPatternByte(std::uint64_t index) {
    return static_cast<std::uint8_t>(index % 251);
}

class FileSource : public ContentSource {
public:
    // Null when the file cannot be opened, is larger than a packet can say or
    // is shorter than offset; the content is what follows offset.
    static std::unique_ptr<FileSource> Open(const std::string& path, std::uint64_t offset = 0);
    std::uint32_t Length() const override { return m_length; }
    bool Read(std::uint8_t* destination, std::size_t count) override;

private:
    std::ifstream m_file;
    std::uint32_t m_length = 0;
};

} // namespace vntd
