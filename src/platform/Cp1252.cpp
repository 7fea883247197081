/*
 * Converts between CP1252 bytes and Unicode by way of single code points. ByteToCodePoint and
 * CodePointToByte are the two directions of the mapping and share the HighControls table; the
 * public functions add the UTF-8 or UTF-16 encoding around them. Converting to Unicode cannot
 * fail, while converting back puts the replacement where no byte fits.
 */
#include "platform/Cp1252.h"

#include <array>
#include <cstdint>

namespace vnt {

namespace {

// Code points of the bytes 0x80-0x9F; the unassigned five keep their own value.
constexpr std::array<char16_t, 32> HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Outside 0x80-0x9F a CP1252 byte has the same value as its code point.
char16_t ByteToCodePoint(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F)
        return HighControls[byte - 0x80];
    return byte;
}

// The byte for a code point, or -1 when the code page has none.
int CodePointToByte(char32_t codePoint) {
    // Code points 0x80-0x9F must go through the table: U+0081 is found at index 1 and gives 0x81,
    // but U+0080 is not in it and gives -1. The euro sign U+20AC, at index 0, gives 0x80.
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<int>(codePoint);
    for (std::size_t i = 0; i < HighControls.size(); ++i) {
        if (HighControls[i] == codePoint)
            return static_cast<int>(0x80 + i);
    }
    return -1;
}

// The lead byte carries the top bits and each further byte six more. U+20AC takes the three-byte
// branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// Decodes one UTF-8 sequence at text[pos]; returns its length, or 0 when the
// bytes there do not form a valid, shortest-form sequence.
std::size_t DecodeUtf8(std::string_view text, std::size_t pos, char32_t& codePoint) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, minimum = 0x80, codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, minimum = 0x800, codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, minimum = 0x10000, codePoint = lead & 0x07;
    } else {
        return 0;
    }
    // Checked before the loop reads on, so a sequence cut off by the end of the text is invalid.
    if (pos + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // The minimum catches overlong forms: C0 80 decodes to 0, which is below 0x80. Surrogates and
    // values past U+10FFFF are not characters either.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

// All mapped values fit in one UTF-16 unit, so the output has as many units as the input has
// bytes.
std::u16string Cp1252ToUtf16(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    for (char c : bytes)
        out += ByteToCodePoint(static_cast<unsigned char>(c));
    return out;
}

std::string Cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes)
        AppendUtf8(out, ByteToCodePoint(static_cast<unsigned char>(c)));
    return out;
}

std::string Utf16ToCp1252(std::u16string_view text, char replacement) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // A surrogate pair is one character outside the code page.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF)
            ++i;
        // For a pair, unit still holds the high surrogate, which has no byte, so the pair yields
        // one replacement. A lone surrogate does the same.
        const int byte = CodePointToByte(unit);
        out += byte < 0 ? replacement : static_cast<char>(byte);
    }
    return out;
}

std::string Utf8ToCp1252(std::string_view text, char replacement) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        char32_t codePoint = 0;
        const std::size_t length = DecodeUtf8(text, pos, codePoint);
        if (length == 0) {
            out += replacement;
            // Only one byte is skipped, so a valid character right after a bad byte is still
            // decoded. A truncated E2 82 therefore yields two replacements.
            ++pos;
            continue;
        }
        const int byte = CodePointToByte(codePoint);
        out += byte < 0 ? replacement : static_cast<char>(byte);
        pos += length;
    }
    return out;
}

} // namespace vnt
