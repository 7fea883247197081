#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vnt {

struct SignIn;

// The frame sent once on the certification connection: code 18 with user
// name, password and client version (45 bytes), or code 37 at the first
// registration with the registration record appended (915 bytes). Text
// fields are zero-terminated and cut to their width minus one.
class CertificationFrame {
public:
    static constexpr std::uint8_t NormalCode = 18;
    static constexpr std::uint8_t RegistrationCode = 37;
    static constexpr std::size_t NormalSize = 45;
    static constexpr std::size_t RegistrationSize = 915;
    static constexpr std::size_t PasswordOffset = 22;
    static constexpr std::size_t PasswordWidth = 16;
    static constexpr std::size_t RecordFieldCount = 18;

    static std::vector<std::uint8_t> Normal(std::string_view user, std::string_view password,
                                            std::string_view version);
    static std::vector<std::uint8_t> Registration(std::string_view user, std::string_view password,
                                                  std::string_view version, std::string_view extraText,
                                                  const std::array<std::string, RecordFieldCount>& record);
    // Code 37 exactly at the first registration.
    static std::vector<std::uint8_t> For(const SignIn& signIn);
};

// Who signs in, as the certification frame carries it. At the first
// registration the personal record travels too, in frame order: surname,
// name, company, street, postcode, town, province, birth date, profession,
// hobby, telephone, sex, then the six survey answers as the store keeps them.
struct SignIn {
    std::string userName;
    std::string password;
    std::string clientVersion;
    bool firstRegistration = false;
    std::string extraRegistrationText;
    std::array<std::string, CertificationFrame::RecordFieldCount> record;
};

} // namespace vnt
