// Parses arbitrary scripts to the end, command by command, collecting the
// server commands as the executor does. The first byte picks the vocabulary:
// odd, a small fixed one and the rest is the script; even, the next
// 8 x (byte / 2) bytes are a vocabulary file and the remainder the script.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "forms/script/CodeKind.h"
#include "forms/script/CommandForwarding.h"
#include "forms/script/CommandSender.h"
#include "forms/script/OCommandParser.h"

namespace {

constexpr std::string_view FixedVocabulary = "9\n"
                                             "BIG 302 25 0\n"
                                             "CTLVISIBLE 5001 1 1\n"
                                             "GO 300 1 0\n"
                                             "LOW 100 0 0\n"
                                             "NEWS 30048 0 0\n"
                                             "RETRIEVEMAIL 400 0 0\n"
                                             "SELEXPLORER 8008 0 0\n"
                                             "SHOW 5017 1 0\n"
                                             "YES 30011 0 0\n";

class CheckingSender : public vnt::CommandSender {
public:
    bool Send(const vnt::ServerRequest& request) override {
        if (request.command.empty()) {
            std::abort();
        }
        return true;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string_view vocabularyText = FixedVocabulary;
    if (data[0] % 2 == 0) {
        const std::size_t split = std::min<std::size_t>(input.size(), std::size_t{8} * (data[0] / 2));
        vocabularyText = input.substr(0, split);
        input.remove_prefix(split);
    }
    const vnt::OVocabulary vocabulary = vnt::OVocabulary::Parse(vocabularyText).vocabulary;
    vnt::OCommandParser parser(vocabulary);
    parser.SetScript(input);
    const std::size_t scriptLength = parser.GetScript().size();
    std::size_t lastStart = 0;
    bool first = true;
    // Every call consumes at least one token, so the script ends within its length.
    for (std::size_t calls = 0;; ++calls) {
        if (calls > scriptLength + 2) {
            std::abort();
        }
        const vnt::ParseStatus status = parser.ParseNextCommand();
        if (vnt::EndsScript(status)) {
            break;
        }
        if (!first && parser.GetCommandStart() <= lastStart && status != vnt::ParseStatus::End) {
            std::abort();
        }
        first = false;
        lastStart = parser.GetCommandStart();
        if (parser.GetToken().size() > vnt::OCommandParser::MaxTokenLength ||
            parser.GetArgumentCount() > vnt::OCommandParser::MaxArguments ||
            parser.GetOptionCount() > vnt::OCommandParser::MaxOptions ||
            parser.GetPosition() > scriptLength) {
            std::abort();
        }
        if (vnt::IsExecutable(status)) {
            (void)parser.GetNumber(0);
            (void)parser.GetCharacter(1);
            (void)parser.IsYes(0);
            if (vnt::ClassifyCode(parser.GetCode()) == vnt::CodeKind::ServerCommand) {
                parser.CollectSourceText();
            }
        }
    }
    // The collected commands are disjoint pieces of the script.
    if (parser.GetCollectedText().size() > scriptLength) {
        std::abort();
    }
    CheckingSender sender;
    vnt::SendCollectedCommands(parser, sender);
    return 0;
}
