#include "core/CertificationGrants.h"

#include <algorithm>

namespace vntd {

void CertificationGrants::Expire(Clock::time_point now) {
    std::erase_if(m_entries, [&](const Entry& entry) { return entry.expiry <= now; });
}

void CertificationGrants::Grant(std::uint32_t address, std::string user, Clock::time_point now) {
    Expire(now);
    if (m_entries.size() >= MaxEntries)
        m_entries.pop_front();
    m_entries.push_back({address, std::move(user), now + m_lifetime});
}

std::optional<std::string> CertificationGrants::Claim(std::uint32_t address, Clock::time_point now) {
    Expire(now);
    const auto entry = std::find_if(m_entries.begin(), m_entries.end(),
                                    [&](const Entry& candidate) { return candidate.address == address; });
    if (entry == m_entries.end())
        return std::nullopt;
    std::string user = std::move(entry->user);
    m_entries.erase(entry);
    return user;
}

} // namespace vntd
