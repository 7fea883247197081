#pragma once

namespace vnt {

// What ParseNextCommand found. Complete and WrongArgumentCount are executed
// (missing arguments read as empty texts and zeros); UnknownWord and
// TooManyArguments are skipped; Stop and End end the script.
enum class ParseStatus : int {
    Complete = 0,
    Stop = -1,               // nothing to parse, or a first word that cannot begin a command
    End = -2,                // the script is exhausted
    UnknownWord = -3,        // a command word the vocabulary lacks (consumed)
    TooManyArguments = -4,   // more than 10 options or 20 arguments
    WrongArgumentCount = -6, // fewer arguments than the vocabulary's count
};

// Whether the command just parsed is to be run.
inline bool IsExecutable(ParseStatus status) {
    return status == ParseStatus::Complete || status == ParseStatus::WrongArgumentCount;
}

// Whether the script loop must stop.
inline bool EndsScript(ParseStatus status) {
    return status == ParseStatus::Stop || status == ParseStatus::End;
}

} // namespace vnt
