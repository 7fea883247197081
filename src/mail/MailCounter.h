#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace vnt {

// The counter file ("progn.dat"): the next message number as bare decimal
// digits. Numbers run from 0 to 99999998 and then start again at 1.
inline constexpr std::uint32_t LastMailNumber = 99999998;

// The leading digits of the first 10 bytes; 0 when there are none, and 0 for
// a number past LastMailNumber (it could not name an eight-digit file).
std::uint32_t ParseMailCounter(std::string_view bytes);
std::uint32_t ReadMailCounter(const std::filesystem::path& file);
// n + 1, or 1 when that reaches 99999999.
std::uint32_t NextMailNumber(std::uint32_t number);
// Replaces the file's content with the digits alone (through a temporary file).
bool WriteMailCounter(const std::filesystem::path& file, std::uint32_t number);

} // namespace vnt
