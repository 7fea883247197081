#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace vnt {

// The counters of the certification reply and the status-bar text built from
// them ("<m>msg <d>gg <mm>:<ss>"). 65535 in the message count or the seconds
// allowance means "not given"; the allowance counts down from the moment the
// counters arrived and stops at 00:00.
class ServiceCounters {
public:
    static constexpr unsigned NotGiven = 65535;
    // Calendar time in seconds; injected so the countdown can be tested.
    using Clock = std::function<std::int64_t()>;

    explicit ServiceCounters(Clock clock);

    // Stores the counters; true when an allowance is counted down (timer 3 runs).
    bool Start(unsigned dayCount, unsigned secondsAllowance, unsigned messageCount);
    bool CountingDown() const { return m_secondsAllowance != NotGiven; }
    std::string Text() const;

private:
    Clock m_clock;
    unsigned m_dayCount = 0;
    unsigned m_secondsAllowance = 0;
    unsigned m_messageCount = 0;
    std::int64_t m_certificationTime = 0;
};

// The system's calendar clock, for the application.
std::int64_t SystemCalendarSeconds();

} // namespace vnt
