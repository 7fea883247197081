#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace vntd {

// After a few failed certifications, the next attempt from the same address,
// or for the same user name, waits a delay that doubles with each failure;
// a success clears both. The user's delay has a low ceiling, so failures
// made from elsewhere slow a real subscriber down by seconds, never lock
// them out; the address's ceiling is high. Only one attempt per delayed key
// is checked at a time.
struct BackoffPolicy {
    unsigned freeFailures = 3;
    std::chrono::milliseconds firstDelay{1000};
    std::chrono::milliseconds addressCeiling{60000};
    std::chrono::milliseconds userCeiling{4000};
    std::chrono::minutes forgetAfter{15};
};

class CertificationBackoff {
public:
    using Clock = std::chrono::steady_clock;

    explicit CertificationBackoff(BackoffPolicy policy = {}) : m_policy(policy) {}

    // When an attempt for user from address may be checked: now or later.
    Clock::time_point ReadyAt(std::uint32_t address, std::string_view user, Clock::time_point now) const;
    // The attempt is being checked; a second one for a delayed key waits from now.
    void Begin(std::uint32_t address, std::string_view user, Clock::time_point now);
    void Finish(std::uint32_t address, std::string_view user, bool certified, Clock::time_point now);

private:
    struct Record {
        unsigned failures = 0;
        Clock::time_point last;
    };
    Clock::time_point ReadyAt(const Record& record, std::chrono::milliseconds ceiling) const;
    void Forget(Clock::time_point now);
    static std::string UserKey(std::string_view user);

    static constexpr std::size_t MaxRecords = 16384;
    BackoffPolicy m_policy;
    std::map<std::uint32_t, Record> m_addresses;
    std::map<std::string, Record> m_users;
};

} // namespace vntd
