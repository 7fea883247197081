#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

namespace vntd {

// The wire gives the data connection no credentials of its own, so a data
// connection is let in only from an address that was certified a moment ago;
// each certification lets in one data connection.
class CertificationGrants {
public:
    using Clock = std::chrono::steady_clock;

    explicit CertificationGrants(std::chrono::seconds lifetime) : m_lifetime(lifetime) {}
    void Grant(std::uint32_t address, std::string user, Clock::time_point now);
    // The user certified from that address, consuming the grant; none when there is none.
    std::optional<std::string> Claim(std::uint32_t address, Clock::time_point now);

private:
    struct Entry {
        std::uint32_t address;
        std::string user;
        Clock::time_point expiry;
    };
    void Expire(Clock::time_point now);

    static constexpr std::size_t MaxEntries = 1024;
    std::chrono::seconds m_lifetime;
    std::deque<Entry> m_entries;
};

} // namespace vntd
