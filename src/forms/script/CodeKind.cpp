/*
 * Sorts command codes into kinds by number range alone, using the bounds in Codes.h. The parser
 * asks IsCommandCode and IsOptionCode to tell where a command begins and which words are its
 * options; the executor asks ClassifyCode which handler gets it.
 */
#include "forms/script/CodeKind.h"

#include "forms/script/Codes.h"

namespace vnt {

namespace {

bool Within(std::uint16_t code, std::uint16_t first, std::uint16_t last) {
    return code >= first && code <= last;
}

} // namespace

bool IsCommandCode(std::uint16_t code) {
    return Within(code, codes::CommandFirst, codes::CommandLast);
}

bool IsOptionCode(std::uint16_t code) {
    return Within(code, codes::OptionFirst, codes::OptionLast);
}

// The specific ranges do not overlap, but the command range contains them all, so it must be
// tested after them: 9500 falls through to Inert, while 299 and 32761 end as NotACommand.
CodeKind ClassifyCode(std::uint16_t code) {
    using namespace codes;
    if (Within(code, ServerCommandFirst, ServerCommandLast)) {
        return CodeKind::ServerCommand;
    }
    if (Within(code, ClientActionFirst, ClientActionLast)) {
        return CodeKind::ClientAction;
    }
    if (Within(code, TargetSelectionFirst, TargetSelectionLast)) {
        return CodeKind::TargetSelection;
    }
    if (Within(code, AttributeFirst, AttributeLast)) {
        return CodeKind::Attribute;
    }
    if (Within(code, ControlFirst, ControlLast)) {
        return CodeKind::Control;
    }
    if (Within(code, BlockFirst, BlockLast)) {
        return CodeKind::Block;
    }
    if (Within(code, EventFirst, EventLast)) {
        return CodeKind::Event;
    }
    if (IsCommandCode(code)) {
        return CodeKind::Inert;
    }
    if (IsOptionCode(code)) {
        return CodeKind::Option;
    }
    return CodeKind::NotACommand;
}

} // namespace vnt
