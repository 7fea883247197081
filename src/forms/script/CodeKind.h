#pragma once

#include <cstdint>

namespace vnt {

// What a command is, decided by its code alone. Codes inside the command
// range that no kind claims are valid commands that do nothing (Inert);
// NotACommand codes (below 300, above 29999) cannot begin a command.
enum class CodeKind {
    ServerCommand,
    ClientAction,
    TargetSelection,
    Attribute,
    Control,
    Block,
    Event,
    Inert,
    Option,
    NotACommand,
};

CodeKind ClassifyCode(std::uint16_t code);
// Whether a word of this code may begin a command (300..29999).
bool IsCommandCode(std::uint16_t code);
bool IsOptionCode(std::uint16_t code);
// Control and block codes: even codes start, odd codes end.
inline bool IsStartCode(std::uint16_t code) {
    return code % 2 == 0;
}

} // namespace vnt
