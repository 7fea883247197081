/*
 * Keeps a list of pending grants, each tying an address and a port to a user until it expires.
 * Grant appends an entry and Claim takes one out; both drop expired entries first, so no timer is
 * needed. New entries go to the back, so a search from the front meets the oldest first.
 */
#include "core/CertificationGrants.h"

#include <algorithm>

namespace vntd {

CertificationGrants::CertificationGrants(std::chrono::seconds lifetime, std::vector<std::uint16_t> ports)
    : m_lifetime(lifetime), m_ports(std::move(ports)) {}

void CertificationGrants::Expire(Clock::time_point now) {
    std::erase_if(m_entries, [&](const Entry& entry) { return entry.expiry <= now; });
}

std::uint16_t CertificationGrants::Grant(std::uint32_t address, std::string user, Clock::time_point now) {
    Expire(now);
    // At the limit the oldest grant gives way, whichever address it belongs to.
    if (m_entries.size() >= MaxEntries)
        m_entries.pop_front();
    // Round robin from the last choice, so equal counts spread over the pool.
    std::uint16_t port = m_ports.empty() ? 0 : m_ports[m_nextPort % m_ports.size()];
    std::size_t fewest = SIZE_MAX;
    for (std::size_t i = 0; i < m_ports.size(); ++i) {
        const std::uint16_t candidate = m_ports[(m_nextPort + i) % m_ports.size()];
        const auto waiting = static_cast<std::size_t>(
            std::count_if(m_entries.begin(), m_entries.end(), [&](const Entry& entry) {
                return entry.address == address && entry.port == candidate;
            }));
        // Strictly fewer, so a tie goes to the first candidate in rotation: with two unused ports
        // and m_nextPort at 1, the second is chosen.
        if (waiting < fewest) {
            fewest = waiting;
            port = candidate;
        }
    }
    ++m_nextPort;
    // With an empty pool the grant is still stored, under port 0.
    m_entries.push_back({address, port, std::move(user), now + m_lifetime});
    return port;
}

std::optional<std::string> CertificationGrants::Claim(std::uint32_t address, std::uint16_t port,
                                                      Clock::time_point now) {
    Expire(now);
    const auto entry = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& candidate) {
        return candidate.address == address && candidate.port == port;
    });
    if (entry == m_entries.end())
        return std::nullopt;
    std::string user = std::move(entry->user);
    m_entries.erase(entry);
    return user;
}

} // namespace vntd
