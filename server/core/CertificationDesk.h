#pragma once

#include "core/CertificationFrame.h"
#include "core/UserStore.h"

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace vntd {

// Turns what a client sent on the certification connection into the
// 128-byte answer: certify (code 18), register (code 37), or refuse a frame
// that is malformed or incomplete. Passwords are never logged.
class CertificationDesk {
public:
    static constexpr const char* InvalidFrame = "Richiesta di certificazione non valida";

    struct Verdict {
        std::array<std::uint8_t, CertificationAnswer::Size> answer{};
        std::optional<std::string> certifiedUser;
    };

    CertificationDesk(UserStore& users, std::ostream& log) : m_users(users), m_log(log) {}
    void SetDataPort(std::uint16_t port) { m_dataPort = port; }

    // Only for a frame that Parse reported Complete or Invalid.
    Verdict Decide(std::string_view received);
    static Verdict Refusal(std::string_view message);

private:
    UserStore& m_users;
    std::ostream& m_log;
    std::uint16_t m_dataPort = 0;
};

} // namespace vntd
