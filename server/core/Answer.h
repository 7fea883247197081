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
    // Set by the handler of a command the client sends without waiting for
    // an answer (ENDVISIT): the client frees the handle as soon as it has
    // sent the request, so frames under it would start a request nobody
    // expects. A request of such commands only gets no answer at all.
    bool unanswered = false;
    // Answers of other requests of the session to cut short (KILLSRVREQ).
    std::vector<unsigned> stopAnswers;

    void AddLine(std::string_view line) {
        script.append(line);
        script.push_back('\n');
    }
    bool Empty() const { return script.empty() && packets.empty(); }
};

} // namespace vntd
