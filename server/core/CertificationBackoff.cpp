/*
 * Slows down repeated failed certifications by keeping one failure record per address and one per
 * user name. ReadyAt gives the earliest time for an attempt, Begin marks its start and Finish its
 * result. The caller does the waiting, and passes in the current time.
 */
#include "core/CertificationBackoff.h"

#include <algorithm>

namespace vntd {

// Folds ASCII letters only, so "demo" and "DEMO" share one record.
std::string CertificationBackoff::UserKey(std::string_view user) {
    std::string key(user);
    for (char& c : key)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return key;
}

CertificationBackoff::Clock::time_point
CertificationBackoff::ReadyAt(const Record& record, std::chrono::milliseconds ceiling) const {
    if (record.failures < m_policy.freeFailures)
        return record.last;
    // With freeFailures 3 and firstDelay 1 s, the third failure gives 1 s and the fifth 4 s, up to
    // the ceiling. The limit of 20 keeps the shift in range however many failures there are.
    const unsigned doublings = std::min(record.failures - m_policy.freeFailures, 20u);
    const std::chrono::milliseconds delay =
        std::min<std::chrono::milliseconds>(m_policy.firstDelay * (std::int64_t{1} << doublings), ceiling);
    return record.last + delay;
}

CertificationBackoff::Clock::time_point
CertificationBackoff::ReadyAt(std::uint32_t address, std::string_view user, Clock::time_point now) const {
    // Starting from now means the result is never in the past; the longer of the two waits wins.
    Clock::time_point ready = now;
    if (const auto found = m_addresses.find(address); found != m_addresses.end())
        ready = std::max(ready, ReadyAt(found->second, m_policy.addressCeiling));
    if (const auto found = m_users.find(UserKey(user)); found != m_users.end())
        ready = std::max(ready, ReadyAt(found->second, m_policy.userCeiling));
    return ready;
}

void CertificationBackoff::Begin(std::uint32_t address, std::string_view user, Clock::time_point now) {
    // Restarts the delay when an attempt begins, so others started before its result must wait
    // too. The failure count stays as it is.
    auto hold = [&](Record& record) {
        if (record.failures >= m_policy.freeFailures)
            record.last = now;
    };
    if (const auto found = m_addresses.find(address); found != m_addresses.end())
        hold(found->second);
    if (const auto found = m_users.find(UserKey(user)); found != m_users.end())
        hold(found->second);
}

void CertificationBackoff::Finish(std::uint32_t address, std::string_view user, bool certified,
                                  Clock::time_point now) {
    if (certified) {
        m_addresses.erase(address);
        m_users.erase(UserKey(user));
        return;
    }
    // Must come before the records are looked up: it may erase entries, which would leave the
    // pointers below dangling.
    Forget(now);
    for (Record* record : {&m_addresses[address], &m_users[UserKey(user)]}) {
        ++record->failures;
        record->last = now;
    }
}

void CertificationBackoff::Forget(Clock::time_point now) {
    if (m_addresses.size() + m_users.size() < MaxRecords)
        return;
    auto stale = [&](const auto& entry) { return now - entry.second.last > m_policy.forgetAfter; };
    std::erase_if(m_addresses, stale);
    std::erase_if(m_users, stale);
    // Still full: start again rather than grow; the worst is a few free attempts.
    if (m_addresses.size() + m_users.size() >= MaxRecords) {
        m_addresses.clear();
        m_users.clear();
    }
}

} // namespace vntd
