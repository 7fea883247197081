/*
 * Runs the commands of one request and packs what their handlers produced for sending. Handlers
 * are called in the order of the commands and write into one shared Answer, which Dispatch then
 * turns into a limited number of packets. An oversized request, or one without a command text,
 * runs no handler.
 */
#include "core/CommandDispatcher.h"

namespace vntd {

void CommandDispatcher::Register(std::string keyword, Handler handler) {
    // A second registration of a keyword replaces the first.
    m_handlers[std::move(keyword)] = std::move(handler);
}

CommandDispatcher::Handler CommandDispatcher::Find(const std::string& keyword) const {
    const auto found = m_handlers.find(keyword);
    // Returns a copy, so a wrapper can keep the old handler after Register has overwritten the
    // map's entry.
    return found == m_handlers.end() ? Handler() : found->second;
}

CommandDispatcher::Dispatched CommandDispatcher::Dispatch(const IncomingRequest& request,
                                                          const SessionContext& context,
                                                          std::ostream& log) const {
    Answer answer;
    std::string firstUnknown;
    if (request.Oversized()) {
        log << "session " << context.sessionId << ": request over the size limit, content dropped\n";
        answer.packets.push_back(OutgoingPacket::Data("Richiesta troppo grande", NoticeTag));
    } else if (const std::string* text = request.CommandText()) {
        for (const CommandCall& call : CommandCall::ParseAll(*text)) {
            const auto handler = m_handlers.find(call.keyword);
            if (handler == m_handlers.end()) {
                log << "session " << context.sessionId << ": unknown command " << call.keyword << '\n';
                if (firstUnknown.empty())
                    firstUnknown = call.keyword;
                continue;
            }
            log << "session " << context.sessionId << ": " << call.keyword << '\n';
            handler->second(call, request, context, answer);
        }
    } else {
        log << "session " << context.sessionId << ": request without a command text\n";
    }
    // The notice is added only to an empty answer, so an unknown command beside one that produced
    // output shows up in the log alone. Setting unanswered suppresses the notice, but not when a
    // keyword was unknown.
    if (answer.Empty() && !(answer.unanswered && firstUnknown.empty()))
        answer.packets.push_back(OutgoingPacket::Data(
            firstUnknown.empty() ? "Richiesta senza comando" : "Comando non disponibile: " + firstUnknown,
            NoticeTag));

    Dispatched dispatched;
    if (!answer.script.empty())
        dispatched.packets.push_back(OutgoingPacket::Command(std::move(answer.script)));
    for (auto& packet : answer.packets) {
        // The script packet counts towards the limit, so beside it only MaxPackets - 1 others fit.
        if (dispatched.packets.size() == IncomingRequest::MaxPackets) {
            log << "session " << context.sessionId << ": answer cut to 15 packets\n";
            break;
        }
        dispatched.packets.push_back(std::move(packet));
    }
    dispatched.serverExchanges = std::move(answer.serverExchanges);
    dispatched.stopAnswers = std::move(answer.stopAnswers);
    return dispatched;
}

} // namespace vntd
