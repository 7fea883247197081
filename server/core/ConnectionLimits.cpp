/*
 * Keeps two counts of open connections, per kind and per address, and admits a new one only while
 * both are under their caps. Each successful Admit needs exactly one Release with the same kind
 * and address.
 */
#include "core/ConnectionLimits.h"

namespace vntd {

std::size_t ConnectionLimits::Cap(ConnectionKind kind) const {
    switch (kind) {
    case ConnectionKind::Address:
        return m_caps.address;
    case ConnectionKind::Certification:
        return m_caps.certification;
    case ConnectionKind::Data:
        return m_caps.data;
    }
    return 0;
}

std::size_t ConnectionLimits::OpenFrom(std::uint32_t address) const {
    const auto found = m_perAddress.find(address);
    return found == m_perAddress.end() ? 0 : found->second;
}

bool ConnectionLimits::Admit(ConnectionKind kind, std::uint32_t address, std::string& reason) {
    if (m_open[Index(kind)] >= Cap(kind)) {
        reason = "all slots of its kind are taken";
        return false;
    }
    if (OpenFrom(address) >= m_caps.perAddress) {
        reason = "too many connections from that address";
        return false;
    }
    // Reached only after both checks pass, so a refusal changes no count.
    ++m_open[Index(kind)];
    ++m_perAddress[address];
    return true;
}

void ConnectionLimits::Release(ConnectionKind kind, std::uint32_t address) {
    --m_open[Index(kind)];
    const auto found = m_perAddress.find(address);
    // An address with nothing open is dropped, so the map does not grow with every address seen.
    if (found != m_perAddress.end() && --found->second == 0)
        m_perAddress.erase(found);
}

} // namespace vntd
