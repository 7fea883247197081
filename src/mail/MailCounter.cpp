/*
 * Keeps the last mail number as decimal text in a file; an unreadable file counts as 0, so
 * numbering starts at 1.
 */
#include "mail/MailCounter.h"

#include <optional>
#include <string>

#include "platform/FileBytes.h"

namespace vnt {

std::uint32_t ParseMailCounter(std::string_view bytes) {
    // Ten digits at most, so the 64-bit value cannot overflow.
    bytes = bytes.substr(0, 10);
    std::uint64_t value = 0;
    for (const char c : bytes) {
        // Stops at the first other character, so a trailing line break does no harm.
        if (c < '0' || c > '9')
            break;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return value > LastMailNumber ? 0 : static_cast<std::uint32_t>(value);
}

std::uint32_t ReadMailCounter(const std::filesystem::path& file) {
    const std::optional<std::string> bytes = ReadFileBytes(file);
    return bytes ? ParseMailCounter(*bytes) : 0;
}

std::uint32_t NextMailNumber(std::uint32_t number) {
    // After LastMailNumber the count returns to 1.
    return number + 1 > LastMailNumber ? 1 : number + 1;
}

bool WriteMailCounter(const std::filesystem::path& file, std::uint32_t number) {
    return ReplaceFileBytes(file, std::to_string(number)).ok;
}

} // namespace vnt
