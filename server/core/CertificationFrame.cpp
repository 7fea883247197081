/*
 * Converts between the raw bytes of the certification exchange and the program's structures. The
 * first byte of a frame fixes its length; Parse holds the input to exactly that length before it
 * cuts the text fields out at fixed offsets. Accept and Refuse build the answer in a zero-filled
 * array, so bytes they do not set stay zero.
 */
#include "core/CertificationFrame.h"

#include <algorithm>
#include <cstring>

namespace vntd {

namespace {

struct Field {
    const char* name;
    std::size_t offset;
    std::size_t width;
};

// Offsets count from the start of the frame and leave no gaps: each field starts where the one
// before it ends, as 45 + 16 = 61 and 61 + 31 = 92. The first follows the 45 bytes that both codes
// share.
constexpr Field RegistrationFields[] = {
    {"Extra", 45, 16},
    {"Cognome", 61, 31},
    {"Nome", 92, 21},
    {"Azienda", 113, 41},
    {"Via", 154, 41},
    {"CAP", 195, 6},
    {"Citta", 201, 41},
    {"Provincia", 242, 3},
    {"Data Nascita", 245, 9},
    {"Professione", 254, 41},
    {"Hobby", 295, 101},
    {"Telefono", 396, 21},
    {"Sesso", 417, 2},
    {"Area Lavorativa", 419, 41},
    {"Internet Speed", 460, 21},
    {"Interesse", 481, 41},
    {"Luogo Connessione", 522, 31},
    {"Conoscenza VNT", 553, 61},
    {"Preferenze", 614, 301},
};

// Checks only the end of the last field, 614 + 301 = 915; a wrong offset further up would still
// compile.
static_assert(RegistrationFields[std::size(RegistrationFields) - 1].offset +
                  RegistrationFields[std::size(RegistrationFields) - 1].width ==
              CertificationFrame::RegisterSize);

std::string TextField(std::string_view frame, std::size_t offset, std::size_t width) {
    const std::string_view field = frame.substr(offset, width);
    // Without a zero byte find returns npos, and the whole width is taken.
    return std::string(field.substr(0, field.find('\0')));
}

constexpr std::size_t MessageOffset = 2;
constexpr std::size_t MessageWidth = 118;
constexpr std::size_t CountersOffset = 120;

// Low byte first: 300 (0x012C) is stored as 0x2C, 0x01.
void PutU16(std::array<std::uint8_t, CertificationAnswer::Size>& answer, std::size_t offset,
            std::uint16_t value) {
    answer[offset] = static_cast<std::uint8_t>(value);
    answer[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

} // namespace

std::size_t CertificationFrame::ExpectedSize(std::string_view received) {
    if (received.empty())
        return CertifySize;
    switch (static_cast<std::uint8_t>(received[0])) {
    case CertifyCode:
        return CertifySize;
    case RegisterCode:
        return RegisterSize;
    default:
        return 0;
    }
}

CertificationFrame::Status CertificationFrame::Parse(std::string_view received, CertificationFrame& frame) {
    const std::size_t expected = ExpectedSize(received);
    if (expected == 0 || received.size() > expected)
        return Status::Invalid;
    if (received.size() < expected)
        return Status::NeedMore;
    // Clears registration fields left from an earlier parse; with any other status the caller's
    // frame stays untouched.
    frame = CertificationFrame{};
    frame.code = static_cast<std::uint8_t>(received[0]);
    frame.user = TextField(received, 1, 21);
    frame.password = TextField(received, 22, 16);
    frame.clientVersion = TextField(received, 38, 7);
    if (frame.code == RegisterCode)
        for (const Field& field : RegistrationFields)
            frame.registration.emplace_back(field.name, TextField(received, field.offset, field.width));
    return Status::Complete;
}

std::array<std::uint8_t, CertificationAnswer::Size>
CertificationAnswer::Accept(const ServiceCounters& counters, std::uint16_t dataPort) {
    std::array<std::uint8_t, Size> answer{};
    answer[0] = 0x21;
    answer[1] = Certified;
    PutU16(answer, CountersOffset, counters.days);
    PutU16(answer, CountersOffset + 2, counters.secondsAllowance);
    PutU16(answer, CountersOffset + 4, counters.messages);
    // The port goes high byte first, unlike the counters: 5000 (0x1388) is stored as 0x13, 0x88.
    answer[126] = static_cast<std::uint8_t>(dataPort >> 8);
    answer[127] = static_cast<std::uint8_t>(dataPort);
    return answer;
}

std::array<std::uint8_t, CertificationAnswer::Size> CertificationAnswer::Refuse(std::string_view message) {
    std::array<std::uint8_t, Size> answer{};
    answer[0] = 0x21;
    answer[1] = Refused;
    // At most 117 bytes are copied from offset 2, so byte 119 stays zero and the counters at 120
    // are not reached.
    const std::size_t length = std::min(message.size(), MessageWidth - 1);
    std::memcpy(answer.data() + MessageOffset, message.data(), length);
    return answer;
}

} // namespace vntd
