#pragma once

#include "core/OutgoingPacket.h"

#include <string>
#include <vector>

namespace vntd {

// What the handlers of one request put together: script lines for the
// client's interpreter, the other packets of the answer, and exchanges the
// server starts on its own under handle 0 once the answer is out.
struct Answer {
    std::string script;
    std::vector<OutgoingPacket> packets;
    std::vector<std::vector<OutgoingPacket>> serverExchanges;

    void AddLine(std::string_view line) {
        script.append(line);
        script.push_back('\n');
    }
    bool Empty() const { return script.empty() && packets.empty(); }
};

} // namespace vntd
