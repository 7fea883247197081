#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vntd {

// The TDS type codes of the value records a form sends with INSERTFORM and
// DETAILFORM.
enum class TdsType : std::uint8_t {
    Text = 35,
    VarChar = 39,
    Char = 47,
    TinyInt = 48,
    Bit = 50,
    SmallInt = 52,
    Int = 56,
    Float = 62,
};

struct FormValue {
    TdsType type = TdsType::VarChar;
    std::string text;        // the text types: the bytes as sent (CP1252)
    std::int64_t number = 0; // the integer types
    double real = 0;         // Float

    bool IsText() const { return type == TdsType::Text || type == TdsType::VarChar || type == TdsType::Char; }
    // The value as stored: the text, the integer in decimal, the real with %g.
    std::string ToText() const;
};

struct FormValuesError {
    std::size_t offset = 0;
    std::string reason;
};

// Reads the records in order: type byte, 2-byte little-endian length, data.
// A record whose length does not fit its type, an unknown type or a record
// cut short is an error that names its offset. A single zero byte at the end
// (the client's terminator) is allowed.
std::variant<std::vector<FormValue>, FormValuesError> DecodeFormValues(std::string_view bytes);

} // namespace vntd
