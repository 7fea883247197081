#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vnt {

// The content of a received command or data packet, grown frame by frame as
// it arrives (a declared length is only the server's word). Beyond the limit
// the content is dropped for good; the text is always NUL-terminated
// (c_str) while size() keeps the real length, embedded NULs included.
class ReceiveBuffer {
public:
    explicit ReceiveBuffer(std::size_t limit) : m_limit(limit) {}

    // False only when no memory was left; the content is then dropped too.
    bool Append(const std::uint8_t* bytes, std::size_t count);
    bool Dropped() const { return m_dropped; }
    const std::string& Content() const { return m_content; }

private:
    void Drop();

    std::size_t m_limit;
    std::string m_content;
    bool m_dropped = false;
};

} // namespace vnt
