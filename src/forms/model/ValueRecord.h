#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vnt {

// The data type codes of a control's value, as the service's database
// protocol numbers them (attribute 10039).
namespace tds {
inline constexpr std::uint8_t Text = 35;
inline constexpr std::uint8_t VarChar = 39;
inline constexpr std::uint8_t Char = 47;
inline constexpr std::uint8_t TinyInt = 48;
inline constexpr std::uint8_t Bit = 50;
inline constexpr std::uint8_t SmallInt = 52;
inline constexpr std::uint8_t Int = 56;
inline constexpr std::uint8_t Float = 62;
} // namespace tds

bool IsTextType(std::uint8_t type);
bool IsIntegerType(std::uint8_t type);
// Whether a control of this type contributes a value record.
bool IsValueRecordType(std::uint8_t type);

// The bytes a record of this type takes: 3 + dataLength for the text types,
// 4, 4, 5, 7 or 11 for tinyint, bit, smallint, int and float; 0 otherwise.
std::size_t ValueRecordSize(std::uint8_t type, std::uint16_t dataLength);

// Appends one record: type byte, 2-byte little-endian length, then the data.
// A text record carries exactly dataLength bytes of text (cut, or padded with
// zero bytes, so the length field never lies); integers are little-endian;
// a float is the 8 bytes of the IEEE double in little-endian order.
void AppendTextRecord(std::string& records, std::uint8_t type, std::uint16_t dataLength,
                      std::string_view text);
void AppendIntegerRecord(std::string& records, std::uint8_t type, std::uint16_t dataLength,
                         std::int32_t number);
void AppendRealRecord(std::string& records, std::uint16_t dataLength, double value);

// A real value as the form sends it: printf's "%10.2lg", two significant
// digits right-aligned in ten characters.
std::string FormatReal(double value);

} // namespace vnt
