/*
 * Converts between the fixed 128-byte answer and its struct. Parse checks the size and the mark
 * before it reads further, while Encode fills a zeroed buffer at the same offsets. The three
 * counters are little-endian and the port is big-endian in both directions.
 */
#include "wire/CertificationAnswer.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace vnt {
namespace {

constexpr std::size_t MessageOffset = 2;
constexpr std::size_t MessageWidth = 118;
constexpr std::size_t DayCountOffset = 120;
constexpr std::size_t AllowanceOffset = 122;
constexpr std::size_t MessageCountOffset = 124;
constexpr std::size_t PortOffset = 126;
// These tie the offsets together: the message must end where the counters begin, and the port must
// fill the last two bytes.
static_assert(MessageOffset + MessageWidth == DayCountOffset);
static_assert(PortOffset + 2 == CertificationAnswer::Size);

// Low byte first: 0x2C 0x01 gives 300. The caller guarantees that offset + 1 lies within bytes.
std::uint16_t LittleEndian(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

void PutLittleEndian(std::uint8_t* out, std::uint16_t value) {
    out[0] = static_cast<std::uint8_t>(value & 0xFF);
    out[1] = static_cast<std::uint8_t>(value >> 8);
}

} // namespace

CertificationAnswer::Result CertificationAnswer::Parse(std::span<const std::uint8_t> bytes) {
    Result result;
    // The exact size is tested first because every later read uses a fixed offset without a check
    // of its own.
    if (bytes.size() != Size) {
        result.errorOffset = bytes.size();
        result.expected = "exactly 128 bytes";
        return result;
    }
    if (bytes[0] != Mark) {
        result.expected = "the mark 0x21";
        return result;
    }
    CertificationAnswer answer;
    answer.verdict = bytes[1];
    if (!answer.IsCertified()) {
        const auto begin = bytes.begin() + MessageOffset;
        // A message that fills all 118 bytes without a zero is taken whole; the search never runs
        // into the counters.
        const auto end = std::find(begin, begin + MessageWidth, std::uint8_t{0});
        answer.message.assign(begin, end);
    }
    answer.dayCount = LittleEndian(bytes, DayCountOffset);
    answer.secondsAllowance = LittleEndian(bytes, AllowanceOffset);
    answer.messageCount = LittleEndian(bytes, MessageCountOffset);
    // The port alone travels in network order.
    answer.dataPort = static_cast<std::uint16_t>((bytes[PortOffset] << 8) | bytes[PortOffset + 1]);
    result.answer = std::move(answer);
    return result;
}

std::array<std::uint8_t, CertificationAnswer::Size> CertificationAnswer::Encode() const {
    std::array<std::uint8_t, Size> out{};
    out[0] = Mark;
    out[1] = verdict;
    // At most 117 bytes are copied, so the zero fill always leaves a terminator. The message is
    // written whatever the verdict, though Parse reads it back only from a refusal.
    std::memcpy(out.data() + MessageOffset, message.data(), std::min(message.size(), MessageWidth - 1));
    PutLittleEndian(out.data() + DayCountOffset, dayCount);
    PutLittleEndian(out.data() + AllowanceOffset, secondsAllowance);
    PutLittleEndian(out.data() + MessageCountOffset, messageCount);
    // High byte first, the reverse of the counters: port 8080 is sent as 0x1F 0x90.
    out[PortOffset] = static_cast<std::uint8_t>(dataPort >> 8);
    out[PortOffset + 1] = static_cast<std::uint8_t>(dataPort & 0xFF);
    return out;
}

} // namespace vnt
