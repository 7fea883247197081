/*
 * Builds a command packet whose text starts right at the type fields, refusing a text too long for
 * the 32-bit length.
 */
#include "net/OCommandPacket.h"

#include <limits>

namespace vnt {

OCommandPacket::OCommandPacket(PacketEnvironment& environment)
    : OBufferedPacket(environment, OFrame::Command, OFrame::TypeFieldsOffset) {}

bool OCommandPacket::SetText(std::string_view text) {
    if (text.size() > std::numeric_limits<std::uint32_t>::max())
        return false;
    SetSent(std::string(text));
    return true;
}

} // namespace vnt
