/*
 * Serialises control values into a byte string, one record after another, and answers which type
 * codes can be stored and how large their records are. Each append function writes the shared
 * three-byte header and then its data, adding to what the string already holds. Integers and reals
 * go through one byte-by-byte writer, so the layout does not depend on the machine's byte order.
 */
#include "forms/model/ValueRecord.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

namespace vnt {

namespace {

// Low byte first: a length of 300 is written as 2C 01.
void AppendHeader(std::string& records, std::uint8_t type, std::uint16_t dataLength) {
    records.push_back(static_cast<char>(type));
    records.push_back(static_cast<char>(dataLength & 0xFF));
    records.push_back(static_cast<char>(dataLength >> 8));
}

// Takes the lowest bytes of the value and drops the rest. The count must not exceed 8, since a
// shift by 64 bits is undefined.
void AppendLittleEndian(std::string& records, std::uint64_t value, std::size_t bytes) {
    for (std::size_t i = 0; i < bytes; ++i)
        records.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

} // namespace

bool IsTextType(std::uint8_t type) {
    return type == tds::Text || type == tds::VarChar || type == tds::Char;
}

bool IsIntegerType(std::uint8_t type) {
    return type == tds::TinyInt || type == tds::Bit || type == tds::SmallInt || type == tds::Int;
}

bool IsValueRecordType(std::uint8_t type) {
    return IsTextType(type) || IsIntegerType(type) || type == tds::Float;
}

// Only the text types use dataLength; for the others the type alone fixes the size.
std::size_t ValueRecordSize(std::uint8_t type, std::uint16_t dataLength) {
    if (IsTextType(type))
        return 3 + static_cast<std::size_t>(dataLength);
    switch (type) {
    case tds::TinyInt:
    case tds::Bit:
        return 4;
    case tds::SmallInt:
        return 5;
    case tds::Int:
        return 7;
    case tds::Float:
        return 11;
    default:
        return 0;
    }
}

void AppendTextRecord(std::string& records, std::uint8_t type, std::uint16_t dataLength,
                      std::string_view text) {
    AppendHeader(records, type, dataLength);
    // With dataLength 5, "abcdefg" is cut to "abcde" and "abc" gets two zero bytes.
    const std::size_t copied = std::min<std::size_t>(text.size(), dataLength);
    records.append(text.substr(0, copied));
    records.append(dataLength - copied, '\0');
}

void AppendIntegerRecord(std::string& records, std::uint8_t type, std::uint16_t dataLength,
                         std::int32_t number) {
    AppendHeader(records, type, dataLength);
    // The width follows from the type, not from dataLength: Int gives 7 - 3 = 4 bytes, SmallInt 2.
    // The type must be an integer type, because an unknown one has size 0 and the subtraction
    // would wrap.
    const std::size_t bytes = ValueRecordSize(type, dataLength) - 3;
    AppendLittleEndian(records, static_cast<std::uint32_t>(number), bytes);
}

// Eight data bytes are written whatever dataLength says, so the caller must pass 8 for the header
// to match.
void AppendRealRecord(std::string& records, std::uint16_t dataLength, double value) {
    AppendHeader(records, tds::Float, dataLength);
    AppendLittleEndian(records, std::bit_cast<std::uint64_t>(value), 8);
}

std::string FormatReal(double value) {
    char buffer[512];
    // Large values switch to an exponent: 1234 becomes "1.2e+03" after three spaces. Two digits
    // keep even the largest double far below the buffer's size, so the returned length always
    // fits.
    const int length = std::snprintf(buffer, sizeof buffer, "%10.2lg", value);
    return length > 0 ? std::string(buffer, static_cast<std::size_t>(length)) : std::string();
}

} // namespace vnt
