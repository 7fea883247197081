#include "net/ODataPacket.h"

#include <limits>

namespace vnt {

// The tag byte comes before the content in the first frame.
ODataPacket::ODataPacket(PacketEnvironment& environment)
    : OBufferedPacket(environment, OFrame::Data, OFrame::TypeFieldsOffset + 1) {}

bool ODataPacket::SetData(const void* bytes, std::size_t count, std::uint8_t tag) {
    if (count > std::numeric_limits<std::uint32_t>::max() || (bytes == nullptr && count != 0))
        return false;
    SetSent(std::string(count != 0 ? static_cast<const char*>(bytes) : "", count));
    m_tag = tag;
    return true;
}

} // namespace vnt
