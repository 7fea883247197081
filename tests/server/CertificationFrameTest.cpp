/*
 * Builds login frames byte by byte and checks how they are parsed, then checks the byte layout of
 * the answers. A frame starts with a code byte that decides its length: 45 bytes for code 18 and
 * 915 for code 37. Text sits in fixed-width fields padded with zero bytes. Parse tells complete
 * frames from those that need more bytes and those that are invalid.
 */
#include "core/CertificationFrame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using vntd::CertificationAnswer;
using vntd::CertificationFrame;

std::string Field(std::string_view text, std::size_t width) {
    std::string field(width, '\0');
    // At most width - 1 bytes are copied, so a field made here ends in at least one zero byte.
    std::memcpy(field.data(), text.data(), std::min(text.size(), width - 1));
    return field;
}

std::string CertifyBytes(std::string_view user, std::string_view password) {
    // One code byte plus fields of 21, 16 and 7 bytes makes 45; hexadecimal 12 is the code 18.
    return std::string(1, '\x12') + Field(user, 21) + Field(password, 16) + Field("2.10a", 7);
}

TEST(CertificationFrame, ParsesCertification) {
    const std::string bytes = CertifyBytes("demo", "varneta");
    ASSERT_EQ(bytes.size(), 45u);
    CertificationFrame frame;
    ASSERT_EQ(CertificationFrame::Parse(bytes, frame), CertificationFrame::Status::Complete);
    EXPECT_EQ(frame.code, 18);
    EXPECT_EQ(frame.user, "demo");
    EXPECT_EQ(frame.password, "varneta");
    EXPECT_EQ(frame.clientVersion, "2.10a");
    EXPECT_TRUE(frame.registration.empty());
}

TEST(CertificationFrame, ParsesRegistrationRecord) {
    std::string bytes = CertifyBytes("nuovo", "segreta");
    // The first 45 bytes keep their layout under code 37; the added fields follow at fixed
    // offsets, and unset ones are zero.
    bytes[0] = 37;
    bytes.resize(915, '\0');
    std::memcpy(bytes.data() + 61, "Rossi", 5);
    std::memcpy(bytes.data() + 201, "Citt\xE0", 5);
    std::memcpy(bytes.data() + 614, "tutto", 5);
    CertificationFrame frame;
    ASSERT_EQ(CertificationFrame::Parse(bytes, frame), CertificationFrame::Status::Complete);
    ASSERT_EQ(frame.registration.size(), 19u);
    EXPECT_EQ(frame.registration[1], (std::pair<std::string, std::string>{"Cognome", "Rossi"}));
    EXPECT_EQ(frame.registration[6], (std::pair<std::string, std::string>{"Citta", "Citt\xE0"}));
    EXPECT_EQ(frame.registration[18], (std::pair<std::string, std::string>{"Preferenze", "tutto"}));
}

TEST(CertificationFrame, StatusByLengthAndCode) {
    struct Case {
        const char* name;
        std::string bytes;
        CertificationFrame::Status status;
    };
    const std::string certify = CertifyBytes("demo", "varneta");
    std::string registerPrefix = certify;
    registerPrefix[0] = 37;
    // A known code with too few bytes asks for more, while an unknown first byte is invalid at
    // once: the HTTP line is refused although its 16 bytes are fewer than 45.
    const Case cases[] = {
        {"empty", "", CertificationFrame::Status::NeedMore},
        {"certify-partial", certify.substr(0, 44), CertificationFrame::Status::NeedMore},
        {"certify-too-long", certify + "x", CertificationFrame::Status::Invalid},
        {"register-only-45", registerPrefix, CertificationFrame::Status::NeedMore},
        {"unknown-code", "\x13" + certify.substr(1), CertificationFrame::Status::Invalid},
        {"garbage", "GET / HTTP/1.0\r\n", CertificationFrame::Status::Invalid},
    };
    for (const Case& c : cases) {
        CertificationFrame frame;
        EXPECT_EQ(CertificationFrame::Parse(c.bytes, frame), c.status) << c.name;
    }
}

TEST(CertificationFrame, UnterminatedFieldIsCutAtItsWidth) {
    std::string bytes = CertifyBytes("", "");
    // This fills all 21 bytes of the user field and leaves no zero byte, so the parser must stop
    // at the width and not run into the password.
    std::memset(bytes.data() + 1, 'u', 21);
    CertificationFrame frame;
    ASSERT_EQ(CertificationFrame::Parse(bytes, frame), CertificationFrame::Status::Complete);
    EXPECT_EQ(frame.user, std::string(21, 'u'));
    EXPECT_EQ(frame.password, "");
}

TEST(CertificationAnswer, AcceptLayout) {
    const auto answer = CertificationAnswer::Accept({30, 65535, 2}, 7900);
    EXPECT_EQ(answer[0], 0x21);
    EXPECT_EQ(answer[1], 12);
    // The three numbers are stored in 16 bits with the low byte first; the port has its high byte
    // first, so 7900 gives 30 and then 220.
    EXPECT_EQ(answer[120], 30);
    EXPECT_EQ(answer[121], 0);
    EXPECT_EQ(answer[122], 0xFF);
    EXPECT_EQ(answer[123], 0xFF);
    EXPECT_EQ(answer[124], 2);
    EXPECT_EQ(answer[125], 0);
    EXPECT_EQ(answer[126], 7900 >> 8) << "the port is in network order";
    EXPECT_EQ(answer[127], 7900 & 0xFF);
}

TEST(CertificationAnswer, RefusalMessageIsCutAndTerminated) {
    const auto answer = CertificationAnswer::Refuse(std::string(500, 'm'));
    EXPECT_EQ(answer[0], 0x21);
    EXPECT_NE(answer[1], 12);
    EXPECT_EQ(answer[2], 'm');
    // The text runs from index 2 to 118 with its zero byte at 119, so 117 of the 500 characters
    // are kept.
    EXPECT_EQ(answer[2 + 116], 'm');
    EXPECT_EQ(answer[2 + 117], 0);
    for (std::size_t i = 120; i < 128; ++i)
        EXPECT_EQ(answer[i], 0) << i;
}

} // namespace
