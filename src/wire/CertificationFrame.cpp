/*
 * Builds the sign-in frame by copying texts into fixed slots of a zero-filled buffer. For picks
 * the short or the long form; both start with Header, which sizes the buffer and writes the code
 * and the three common fields. Registration then fills the slots that exist only in the long form.
 */
#include "wire/CertificationFrame.h"

#include <algorithm>
#include <cstring>

namespace vnt {
namespace {

struct Field {
    std::size_t offset;
    std::size_t width;
};

constexpr Field UserField{1, 21};
constexpr Field PasswordField{CertificationFrame::PasswordOffset, CertificationFrame::PasswordWidth};
constexpr Field VersionField{38, 7};
constexpr Field ExtraField{45, 16};

// Offsets and widths of the registration record, in frame order (see SignIn).
constexpr std::array<Field, CertificationFrame::RecordFieldCount> RecordFields{{
    {61, 31},
    {92, 21},
    {113, 41},
    {154, 41},
    {195, 6},
    {201, 41},
    {242, 3},
    {245, 9},
    {254, 41},
    {295, 101},
    {396, 21},
    {417, 2},
    {419, 41},
    {460, 21},
    {481, 41},
    {522, 31},
    {553, 61},
    {614, 301},
}};

// These catch an edit that moves the end of the record, the end of the short frame or the start of
// the record; offsets in the middle of the table are not checked.
static_assert(RecordFields.back().offset + RecordFields.back().width == CertificationFrame::RegistrationSize);
static_assert(VersionField.offset + VersionField.width == CertificationFrame::NormalSize);
static_assert(ExtraField.offset + ExtraField.width == RecordFields.front().offset);

// No terminator is written: the byte left over is still zero from Header. An eight-character
// version in its slot of 7 keeps six characters, and byte 44 stays zero. The frame must already
// reach the end of the field.
void PutText(std::vector<std::uint8_t>& frame, Field field, std::string_view text) {
    const std::size_t count = std::min(text.size(), field.width - 1);
    std::memcpy(frame.data() + field.offset, text.data(), count);
}

std::vector<std::uint8_t> Header(std::uint8_t code, std::size_t size, std::string_view user,
                                 std::string_view password, std::string_view version) {
    std::vector<std::uint8_t> frame(size, 0);
    frame[0] = code;
    PutText(frame, UserField, user);
    PutText(frame, PasswordField, password);
    PutText(frame, VersionField, version);
    return frame;
}

} // namespace

std::vector<std::uint8_t> CertificationFrame::Normal(std::string_view user, std::string_view password,
                                                     std::string_view version) {
    return Header(NormalCode, NormalSize, user, password, version);
}

std::vector<std::uint8_t>
CertificationFrame::Registration(std::string_view user, std::string_view password, std::string_view version,
                                 std::string_view extraText,
                                 const std::array<std::string, RecordFieldCount>& record) {
    std::vector<std::uint8_t> frame = Header(RegistrationCode, RegistrationSize, user, password, version);
    // This slot begins at byte 45, where the short frame ends, so it can be filled only in a frame
    // of registration size.
    PutText(frame, ExtraField, extraText);
    for (std::size_t i = 0; i < RecordFieldCount; ++i) {
        // The record's order is the table's order; swapping entries in one of them sends values in
        // the wrong slots.
        PutText(frame, RecordFields[i], record[i]);
    }
    return frame;
}

std::vector<std::uint8_t> CertificationFrame::For(const SignIn& signIn) {
    if (!signIn.firstRegistration)
        return Normal(signIn.userName, signIn.password, signIn.clientVersion);
    return Registration(signIn.userName, signIn.password, signIn.clientVersion, signIn.extraRegistrationText,
                        signIn.record);
}

} // namespace vnt
