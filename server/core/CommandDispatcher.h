#pragma once

#include "core/Answer.h"
#include "core/CommandText.h"
#include "core/IncomingRequest.h"

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace vntd {

// Who is asking: the certified subscriber of the data session.
struct SessionContext {
    unsigned sessionId = 0;
    std::string user;
};

// Maps command keywords to handlers and turns a complete request into the
// packets of its answer. Every request gets an answer that the client sees as
// complete (at least one packet), whatever it asked, so no client waits for
// a time-out on a command this server does not know.
class CommandDispatcher {
public:
    using Handler =
        std::function<void(const CommandCall&, const IncomingRequest&, const SessionContext&, Answer&)>;

    // Data tag of the text that completes a request nobody handled.
    static constexpr std::uint8_t NoticeTag = 0;

    void Register(std::string keyword, Handler handler);
    // The handler of keyword, empty when none: lets a later registration wrap it.
    Handler Find(const std::string& keyword) const;

    // The answer's packets in sending order: the command text first, at most 15.
    struct Dispatched {
        std::vector<OutgoingPacket> packets;
        std::vector<std::vector<OutgoingPacket>> serverExchanges;
        std::vector<unsigned> stopAnswers;
    };
    Dispatched Dispatch(const IncomingRequest& request, const SessionContext& context,
                        std::ostream& log) const;

private:
    std::map<std::string, Handler> m_handlers;
};

} // namespace vntd
