#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace vntd {

// The wire gives the data connection no credentials of its own, so a data
// connection is let in only from an address that was certified a moment ago,
// on the data port that certification's answer named; each certification
// lets in one data connection. The ports come from a pool and each new grant
// for an address takes the port where that address has the fewest grants
// waiting, so subscribers behind one address who certify at the same time
// are told different ports and cannot take each other's grant.
class CertificationGrants {
public:
    using Clock = std::chrono::steady_clock;

    CertificationGrants(std::chrono::seconds lifetime, std::vector<std::uint16_t> ports);
    // Grants the user a data connection from address; the port to name in the answer.
    std::uint16_t Grant(std::uint32_t address, std::string user, Clock::time_point now);
    // The user certified from that address for that port, consuming the
    // grant (the oldest when several wait); none when there is none.
    std::optional<std::string> Claim(std::uint32_t address, std::uint16_t port, Clock::time_point now);

private:
    struct Entry {
        std::uint32_t address;
        std::uint16_t port;
        std::string user;
        Clock::time_point expiry;
    };
    void Expire(Clock::time_point now);

    static constexpr std::size_t MaxEntries = 4096;
    std::chrono::seconds m_lifetime;
    std::vector<std::uint16_t> m_ports;
    std::size_t m_nextPort = 0;
    std::deque<Entry> m_entries;
};

} // namespace vntd
