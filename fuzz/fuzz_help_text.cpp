// Hands the fuzz bytes to the help pages' text reader, as a page and as a
// search query over the installed pages.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "dialogs/HelpPages.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    vnt::HelpPageText(bytes);
    vnt::SearchHelp("/nonexistent", bytes);
    return 0;
}
