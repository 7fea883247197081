/*
 * Turns the packed value records of a form into typed values, and a value back into text. The
 * decoder walks the buffer once and checks each record's header against its type and the bytes
 * left before it touches the data. It stops at the first error, so the caller gets either the
 * whole list or the error, not a partial list.
 */
#include "core/FormValues.h"

#include <cstdio>
#include <cstring>

namespace vntd {

namespace {

// The data length a type must have; 0 for the text types, whose length varies.
bool FixedLength(std::uint8_t type, std::size_t& length) {
    switch (type) {
    case 35:
    case 39:
    case 47:
        length = 0;
        return true;
    case 48:
    case 50:
        length = 1;
        return true;
    case 52:
        length = 2;
        return true;
    case 56:
        length = 4;
        return true;
    case 62:
        length = 8;
        return true;
    default:
        return false;
    }
}

// Starts at the last byte, so the bytes 2C 01 give (0x01 << 8) | 0x2C = 300. An empty view gives
// 0.
std::uint64_t LittleEndian(std::string_view bytes) {
    std::uint64_t value = 0;
    for (std::size_t i = bytes.size(); i-- > 0;)
        value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
}

} // namespace

std::string FormValue::ToText() const {
    if (IsText())
        return text;
    if (type == TdsType::Float) {
        char buffer[64];
        // %g keeps six significant digits: 1234567.0 becomes 1.23457e+06.
        std::snprintf(buffer, sizeof buffer, "%g", real);
        return buffer;
    }
    return std::to_string(number);
}

std::variant<std::vector<FormValue>, FormValuesError> DecodeFormValues(std::string_view bytes) {
    std::vector<FormValue> values;
    std::size_t offset = 0;
    while (offset < bytes.size()) {
        if (bytes[offset] == '\0' && offset + 1 == bytes.size())
            break;
        if (bytes.size() - offset < 3)
            return FormValuesError{offset, "record header cut short"};
        const auto type = static_cast<std::uint8_t>(bytes[offset]);
        const std::size_t length = LittleEndian(bytes.substr(offset + 1, 2));
        std::size_t fixed = 0;
        if (!FixedLength(type, fixed))
            return FormValuesError{offset, "unknown data type " + std::to_string(type)};
        // A fixed length of 0 skips this test, so a text may have any length, even 0.
        if (fixed != 0 && length != fixed)
            return FormValuesError{offset, "length " + std::to_string(length) + " does not fit type " +
                                               std::to_string(type)};
        // The three header bytes are known to be there, so the subtraction can't wrap below zero.
        if (bytes.size() - offset - 3 < length)
            return FormValuesError{offset, "record data cut short"};
        const std::string_view data = bytes.substr(offset + 3, length);
        FormValue value;
        value.type = static_cast<TdsType>(type);
        switch (value.type) {
        case TdsType::TinyInt:
        case TdsType::Bit:
            value.number = static_cast<unsigned char>(data[0]);
            break;
        case TdsType::SmallInt:
            // The cast to the signed width restores the sign: FF FF reads as 65535 and becomes -1.
            value.number = static_cast<std::int16_t>(LittleEndian(data));
            break;
        case TdsType::Int:
            value.number = static_cast<std::int32_t>(LittleEndian(data));
            break;
        case TdsType::Float: {
            const std::uint64_t bits = LittleEndian(data);
            // Copies the bit pattern; a cast would convert the integer's value instead.
            std::memcpy(&value.real, &bits, sizeof value.real);
            break;
        }
        default:
            value.text = std::string(data);
        }
        values.push_back(std::move(value));
        offset += 3 + length;
    }
    return values;
}

} // namespace vntd
