#pragma once

#include "core/CertificationFrame.h"
#include "core/UserStore.h"

#include <array>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace vntd {

// Turns what a client sent on the certification connection into the
// 128-byte answer: certify (code 18), register (code 37), or refuse a frame
// that is malformed or incomplete. Passwords are never logged.
//
// In three parts so the password hash can run off the poll thread: Prepare
// (reads the frame and the store), Hash (only the attempt's own data, any
// thread), Conclude (the store again, the answer).
class CertificationDesk {
public:
    static constexpr const char* InvalidFrame = "Richiesta di certificazione non valida";

    struct Verdict {
        std::array<std::uint8_t, CertificationAnswer::Size> answer{};
        std::optional<std::string> certifiedUser;
    };

    struct Attempt {
        // Set when the answer is known without hashing.
        std::optional<Verdict> verdict;
        CertificationFrame frame;
        bool registering = false;
        StoredSubscriber stored;
        unsigned iterations = 0;
        // Hash's results.
        bool passwordMatches = false;
        std::string newRecord;
    };

    // Called for a certified user: grants the data connection, gives the port to name.
    using GrantDataPort = std::function<std::uint16_t(const std::string& user)>;

    CertificationDesk(UserStore& users, std::ostream& log) : m_users(users), m_log(log) {}
    // The port Decide names.
    void SetDataPort(std::uint16_t port) { m_dataPort = port; }

    // Only for a frame that Parse reported Complete or Invalid.
    Attempt Prepare(std::string_view received);
    static void Hash(Attempt& attempt);
    Verdict Conclude(Attempt& attempt, const GrantDataPort& grant);
    // The three parts in a row.
    Verdict Decide(std::string_view received);
    static Verdict Refusal(std::string_view message);

private:
    Verdict Answer(const Attempt& attempt, const CertifyResult& result, const GrantDataPort& grant);

    UserStore& m_users;
    std::ostream& m_log;
    std::uint16_t m_dataPort = 0;
};

} // namespace vntd
