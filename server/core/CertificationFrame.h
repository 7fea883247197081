#pragma once

#include "core/UserStore.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vntd {

// The one-shot exchange of the certification connection: a 45-byte (code 18)
// or 915-byte (code 37, with the registration record) frame in, a 128-byte
// answer out. Text fields are zero-terminated within their width.
struct CertificationFrame {
    static constexpr std::uint8_t CertifyCode = 18;
    static constexpr std::uint8_t RegisterCode = 37;
    static constexpr std::size_t CertifySize = 45;
    static constexpr std::size_t RegisterSize = 915;

    enum class Status { NeedMore, Complete, Invalid };

    std::uint8_t code = 0;
    std::string user;
    std::string password;
    std::string clientVersion;
    // Registration record fields in wire order, named as the client's settings name them.
    std::vector<std::pair<std::string, std::string>> registration;

    // How many bytes a frame starting with these bytes needs; 0 for an unknown code.
    static std::size_t ExpectedSize(std::string_view received);
    // Complete only once ExpectedSize bytes are there; extra bytes make it Invalid.
    static Status Parse(std::string_view received, CertificationFrame& frame);
};

struct CertificationAnswer {
    static constexpr std::size_t Size = 128;
    static constexpr std::uint8_t Certified = 12;
    static constexpr std::uint8_t Refused = 1;

    static std::array<std::uint8_t, Size> Accept(const ServiceCounters& counters, std::uint16_t dataPort);
    // The message is cut to fit its field and always ends with a zero byte.
    static std::array<std::uint8_t, Size> Refuse(std::string_view message);
};

} // namespace vntd
