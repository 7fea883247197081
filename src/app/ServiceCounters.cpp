/*
 * Holds the latest counters and turns them into one line of text. No ticking value is kept: Text
 * works out the remaining time from the clock on each call, so Start has to come first to fix the
 * moment it counts from.
 */
#include "app/ServiceCounters.h"

#include <chrono>
#include <cstdio>

namespace vnt {

ServiceCounters::ServiceCounters(Clock clock) : m_clock(std::move(clock)) {}

bool ServiceCounters::Start(unsigned dayCount, unsigned secondsAllowance, unsigned messageCount) {
    m_dayCount = dayCount;
    m_secondsAllowance = secondsAllowance;
    m_messageCount = messageCount;
    if (!CountingDown())
        return false;
    m_certificationTime = m_clock();
    return true;
}

std::string ServiceCounters::Text() const {
    std::string text;
    if (m_messageCount != NotGiven)
        text += std::to_string(m_messageCount) + "msg ";
    text += std::to_string(m_dayCount) + "gg ";
    if (CountingDown()) {
        const std::int64_t elapsed = m_clock() - m_certificationTime;
        // With an allowance of 125 and 50 seconds elapsed, 75 remain and the text ends in 01:15.
        // Minutes don't roll over into hours, so 3600 remaining seconds read 60:00.
        std::int64_t remaining = static_cast<std::int64_t>(m_secondsAllowance) - elapsed;
        if (remaining < 0)
            remaining = 0;
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", static_cast<long long>(remaining / 60),
                      static_cast<long long>(remaining % 60));
        text += buffer;
    }
    return text;
}

std::int64_t SystemCalendarSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace vnt
