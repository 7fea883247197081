/*
 * Writes and reads strings preceded by their length, using the shortest of three length forms. The
 * reader works on a copy of the offset and commits it only on success.
 */
#include "mail/CountedString.h"

#include <cstdint>

namespace vnt {

namespace {

void AppendLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::optional<std::uint32_t> ReadLittleEndian(std::string_view bytes, std::size_t& offset, int count) {
    // Needs offset to be at most the size, or the unsigned subtraction would wrap.
    if (bytes.size() - offset < static_cast<std::size_t>(count))
        return std::nullopt;
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[offset + i])) << (8 * i);
    offset += static_cast<std::size_t>(count);
    return value;
}

} // namespace

void AppendCountedString(std::string& out, std::string_view text) {
    const auto length = static_cast<std::uint32_t>(text.size());
    // A length of 300 (0x012C) is written as FF 2C 01; 0xFFFE already takes the 32-bit form.
    if (length < 0xFF) {
        AppendLittleEndian(out, length, 1);
    } else if (length < 0xFFFE) {
        AppendLittleEndian(out, 0xFF, 1);
        AppendLittleEndian(out, length, 2);
    } else {
        AppendLittleEndian(out, 0xFF, 1);
        AppendLittleEndian(out, 0xFFFF, 2);
        AppendLittleEndian(out, length, 4);
    }
    out.append(text);
}

std::optional<std::string> ReadCountedString(std::string_view bytes, std::size_t& offset) {
    if (offset > bytes.size())
        return std::nullopt;
    std::size_t at = offset;
    std::optional<std::uint32_t> length = ReadLittleEndian(bytes, at, 1);
    // An empty optional equals no number, so a failed read falls through to the test below.
    if (length == 0xFFu) {
        length = ReadLittleEndian(bytes, at, 2);
        if (length == 0xFFFFu)
            length = ReadLittleEndian(bytes, at, 4);
    }
    if (!length || bytes.size() - at < *length)
        return std::nullopt;
    std::string text(bytes.substr(at, *length));
    offset = at + *length;
    return text;
}

} // namespace vnt
