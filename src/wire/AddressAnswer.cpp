/*
 * Checks a received text in one pass over its characters and hands it back unchanged when it is
 * four numbers joined by dots. The first character that breaks the form ends the pass, and its
 * offset is reported.
 */
#include "wire/AddressAnswer.h"

#include <algorithm>

namespace vnt {

AddressAnswer::Result AddressAnswer::Parse(std::span<const std::uint8_t> bytes) {
    Result result;
    // Without a zero byte the whole input is the text.
    const auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
    const std::string text(bytes.begin(), end);
    if (text.empty()) {
        result.expected = "an address text";
        return result;
    }
    if (text.size() > MaxText) {
        result.errorOffset = MaxText;
        result.expected = "at most 15 characters";
        return result;
    }
    int parts = 0;
    int digits = 0;
    int value = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        // A dot is imagined after the last character so that the final number is closed like the
        // others. In "10.0.0." that dot finds no digits and fails at offset 7.
        const char c = i < text.size() ? text[i] : '.';
        if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
            // The digit limit refuses "0001", which the value test alone would let through; "001"
            // passes.
            if (++digits > 3 || value > 255) {
                result.errorOffset = i;
                result.expected = "a number from 0 to 255";
                return result;
            }
        } else if (c == '.') {
            if (digits == 0) {
                result.errorOffset = i;
                result.expected = "a digit";
                return result;
            }
            ++parts;
            digits = 0;
            value = 0;
        } else {
            result.errorOffset = i;
            result.expected = "a digit or '.'";
            return result;
        }
    }
    if (parts != 4) {
        result.errorOffset = text.size();
        result.expected = "four numbers separated by '.'";
        return result;
    }
    result.answer = AddressAnswer{text};
    return result;
}

} // namespace vnt
