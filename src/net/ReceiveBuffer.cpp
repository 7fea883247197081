/*
 * Grows a packet's content under its own limit and an optional shared one, keeping the shared
 * count equal to what is held.
 */
#include "net/ReceiveBuffer.h"

#include <new>

namespace vnt {

bool ReceiveBuffer::Append(const std::uint8_t* bytes, std::size_t count) {
    if (m_dropped || count == 0)
        return true;
    if (count > m_limit - m_content.size() || (m_shared && count > m_shared->limit - m_shared->held)) {
        Drop();
        return true;
    }
    try {
        m_content.append(reinterpret_cast<const char*>(bytes), count);
    } catch (const std::bad_alloc&) {
        Drop();
        return false;
    }
    if (m_shared)
        m_shared->held += count;
    return true;
}

void ReceiveBuffer::Release() {
    if (m_shared)
        m_shared->held -= m_content.size();
}

void ReceiveBuffer::Drop() {
    // Release reads the content's size, so it must precede the swap; the destructor's later
    // Release then subtracts zero.
    Release();
    m_dropped = true;
    std::string().swap(m_content);
}

} // namespace vnt
