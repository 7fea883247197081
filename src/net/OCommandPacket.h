#pragma once

#include <string>
#include <string_view>

#include "net/OBufferedPacket.h"

namespace vnt {

// Packet type 1: a command text, sent without terminator (the header carries
// its length). A received text is readable as a terminated string and keeps
// its real length; a text past the buffering bound arrives empty and dropped.
class OCommandPacket : public OBufferedPacket {
public:
    explicit OCommandPacket(PacketEnvironment& environment);

    bool SetText(std::string_view text);
    const std::string& GetText() const { return Content(); }
};

} // namespace vnt
