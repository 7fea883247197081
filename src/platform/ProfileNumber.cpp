/*
 * Converts the leading part of a text to a 32-bit number in one pass: blanks, sign, base prefix,
 * then digits up to the first byte that does not fit the base.
 */
#include "platform/ProfileNumber.h"

#include "platform/ProfileText.h"

namespace vnt {

namespace {

// Returns -1 for a byte that is no digit in the given base. Letters are valued 10 to 15 first and
// then checked against the base, so 'b' is 11 in base 16 but refused in base 10.
int DigitValue(char c, unsigned base) {
    int value = -1;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    return value >= 0 && static_cast<unsigned>(value) < base ? value : -1;
}

} // namespace

std::optional<std::uint32_t> ParseProfileNumber(std::string_view text) {
    // Without the unsigned cast, bytes from 0x80 up could be negative where char is signed and
    // would be skipped as blanks.
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ')
        text.remove_prefix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Testing in base 10 is enough for every base, because the prefixes themselves start with 0.
    // "ff" and a lone "-" give nothing.
    if (text.empty() || DigitValue(text.front(), 10) < 0)
        return std::nullopt;
    unsigned base = 10;
    if (text.size() >= 2 && text[0] == '0') {
        base = text[1] == 'x' ? 16 : text[1] == 'b' ? 2 : text[1] == 'o' ? 8 : 10;
        // The prefix counts even without a digit after it: "0x" is 0.
        if (base != 10)
            text.remove_prefix(2);
    }
    std::uint32_t value = 0;
    for (char c : text) {
        const int digit = DigitValue(c, base);
        if (digit < 0)
            break;
        // Unsigned arithmetic makes overflow wrap instead of being undefined. For "0x1F" the value
        // goes 1, then 1 * 16 + 15 = 31.
        value = value * base + static_cast<std::uint32_t>(digit);
    }
    // Negation also wraps: "-1" gives 4294967295, which is -1 when cast to a signed int.
    return negative ? 0u - value : value;
}

} // namespace vnt
