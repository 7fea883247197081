#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vnt {

// A download asked with a name and a length ("DOWNLOAD 12 b.zip 4096") may
// be answered with the missing bytes only. The answer then carries, just
// before the file packet, a data packet of this tag whose content is the
// offset in decimal: the file packet's content belongs at that offset of the
// named file. An answer without it holds the whole file. Data tags are the
// sender's choice; no other answer uses this one.
inline constexpr std::uint8_t FileContinuationTag = 0xFC;

inline std::string FileContinuationText(std::uint64_t offset) {
    return std::to_string(offset);
}

// The offset of a continuation mark; none unless it is a plain decimal
// number above 0 that fits 32 bits.
inline std::optional<std::uint32_t> ParseFileContinuation(std::string_view text) {
    if (text.empty() || text.size() > 10)
        return std::nullopt;
    std::uint64_t offset = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        offset = offset * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (offset == 0 || offset > 0xFFFFFFFFu)
        return std::nullopt;
    return static_cast<std::uint32_t>(offset);
}

} // namespace vnt
