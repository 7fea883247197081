#pragma once

#include <cstdint>
#include <string>

namespace vnt {

// One word of the command language: its code (the range decides what the
// command is), how many arguments its command takes and whether option
// words may follow it.
struct VocabularyEntry {
    static constexpr std::size_t MaxWordLength = 30;

    std::string word;
    std::uint16_t code = 0;
    std::uint16_t argumentCount = 0;
    std::int32_t optionFlag = 0;

    bool AllowsOptions() const { return optionFlag != 0; }
};

} // namespace vnt
