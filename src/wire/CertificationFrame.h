#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vnt {

class OSettings;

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

    // The registration record's personal-data keys in frame order.
    static const std::array<const char*, RecordFieldCount>& RecordKeys();

    static std::vector<std::uint8_t> Normal(std::string_view user, std::string_view password,
                                            std::string_view version);
    static std::vector<std::uint8_t> Registration(std::string_view user, std::string_view password,
                                                  std::string_view version, std::string_view extraText,
                                                  const std::array<std::string, RecordFieldCount>& record);
    // Code 37 exactly when the store says this is the first registration.
    static std::vector<std::uint8_t> FromSettings(const OSettings& settings);
};

} // namespace vnt
