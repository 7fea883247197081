// Hands the fuzz bytes to the mailbox's index-file reader as a file's text.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "mail/MailIndex.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const vnt::MailIndexRow& row : vnt::ParseMailIndexRows(bytes))
        if (row.columns.size() > 255 || row.columns.find('\xA7') != std::string::npos)
            __builtin_trap();
    return 0;
}
