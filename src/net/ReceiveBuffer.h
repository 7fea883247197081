#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vnt {

// What the buffers of one request table hold together, against one bound: a
// server could otherwise fill every packet of every entry at once.
struct HeldContent {
    std::size_t limit;
    std::size_t held = 0;
};

// The content of a received command or data packet, grown frame by frame as
// it arrives (a declared length is only the server's word). Beyond its own
// limit, or the shared one, the content is dropped for good; the text is
// always NUL-terminated (c_str) while size() keeps the real length, embedded
// NULs included.
class ReceiveBuffer {
public:
    explicit ReceiveBuffer(std::size_t limit, HeldContent* shared = nullptr)
        : m_limit(limit), m_shared(shared) {}
    ~ReceiveBuffer() { Release(); }
    ReceiveBuffer(const ReceiveBuffer&) = delete;
    ReceiveBuffer& operator=(const ReceiveBuffer&) = delete;

    // False only when no memory was left; the content is then dropped too.
    bool Append(const std::uint8_t* bytes, std::size_t count);
    bool Dropped() const { return m_dropped; }
    const std::string& Content() const { return m_content; }

private:
    void Drop();
    void Release();

    std::size_t m_limit;
    HeldContent* m_shared;
    std::string m_content;
    bool m_dropped = false;
};

} // namespace vnt
