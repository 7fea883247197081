// Hands the fuzz bytes to the two readers of the user's dialler setting and
// output: the command-line splitter and the report-line parser.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "dialup/CommandWords.h"
#include "dialup/DiallerReport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    vnt::SplitCommandWords(text);
    vnt::ParseDiallerLine(text);
    return 0;
}
