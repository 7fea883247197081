#pragma once

#include <string_view>

namespace vnt {

class CommandSender;
class OCommandParser;

// After a script has run: the server commands it collected travel as one
// request (name code 19, priority 4, no duplicate check) whose command text
// is their source text as written, waiting for an answer. Nothing is sent
// when nothing was collected. True when a request was sent.
bool SendCollectedCommands(std::string_view collectedText, CommandSender& sender);
bool SendCollectedCommands(const OCommandParser& parser, CommandSender& sender);

} // namespace vnt
