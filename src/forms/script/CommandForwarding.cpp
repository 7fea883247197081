/*
 * Packs the server commands a script collected into one interpreter request that waits for an
 * answer. Empty text sends nothing and returns false; otherwise the result is the sender's own.
 */
#include "forms/script/CommandForwarding.h"

#include "forms/script/CommandSender.h"
#include "forms/script/OCommandParser.h"

namespace vnt {

bool SendCollectedCommands(std::string_view collectedText, CommandSender& sender) {
    if (collectedText.empty()) {
        return false;
    }
    ServerRequest request;
    request.name = request::Interpreter;
    request.command = std::string(collectedText);
    request.waitsForAnswer = true;
    return sender.Send(request);
}

bool SendCollectedCommands(const OCommandParser& parser, CommandSender& sender) {
    return SendCollectedCommands(parser.GetCollectedText(), sender);
}

} // namespace vnt
