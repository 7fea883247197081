/*
 * Handlers that exercise the reply paths: text echoed as script and as data, a patterned file of a
 * requested length, and a command the server sends in an exchange of its own.
 */
#include "core/DiagnosticCommands.h"

#include <limits>

namespace vntd {

namespace {

constexpr std::uint8_t EchoTag = 1;

// The text goes back twice, quoted inside a script line and unquoted as a data block.
void Echo(const CommandCall& call, const IncomingRequest&, const SessionContext&, Answer& answer) {
    const std::string text = call.Text(0);
    answer.AddLine("ECHO " + QuoteText(text));
    answer.packets.push_back(OutgoingPacket::Data(text, EchoTag));
}

void TestFile(const CommandCall& call, const IncomingRequest&, const SessionContext&, Answer& answer) {
    // The length must fit 32 bits: 4294967295 passes, while 4294967296 or an argument that yields
    // no number gets the usage notice.
    const auto length = call.Number(0);
    if (!length || *length > std::numeric_limits<std::uint32_t>::max()) {
        answer.packets.push_back(OutgoingPacket::Data("Parametri non validi: TESTFILE lunghezza \"nome\"",
                                                      CommandDispatcher::NoticeTag));
        return;
    }
    std::string name = call.Text(1);
    if (name.empty())
        name = "testfile.bin";
    answer.packets.push_back(OutgoingPacket::File(
        std::move(name), std::make_unique<TestPatternSource>(static_cast<std::uint32_t>(*length))));
}

// OK answers the client's request; the command in argument 0 travels as a separate exchange, not
// among this answer's packets.
void Push(const CommandCall& call, const IncomingRequest&, const SessionContext&, Answer& answer) {
    answer.packets.push_back(OutgoingPacket::Data("OK", CommandDispatcher::NoticeTag));
    std::vector<OutgoingPacket> exchange;
    exchange.push_back(OutgoingPacket::Command(call.Text(0)));
    answer.serverExchanges.push_back(std::move(exchange));
}

} // namespace

void RegisterDiagnosticCommands(CommandDispatcher& dispatcher) {
    dispatcher.Register("ECHO", Echo);
    dispatcher.Register("TESTFILE", TestFile);
    dispatcher.Register("PUSH", Push);
}

} // namespace vntd
