#pragma once

#include <cstdint>

// The main frame's window timers, shared by the shell that starts them and
// the channel that arms them.
namespace vnt::timers {

// The channel's tick: time-outs, every second.
inline constexpr std::uint32_t ChannelTick = 1;
// One shot after certification: restart downloads, send the outboxes.
inline constexpr std::uint32_t Outbox = 2;
inline constexpr std::uint32_t OutboxDelayMs = 30000;
// Countdown of the time allowance, every second.
inline constexpr std::uint32_t Allowance = 3;
inline constexpr std::uint32_t AllowancePeriodMs = 1000;

} // namespace vnt::timers
