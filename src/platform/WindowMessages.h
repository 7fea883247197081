#pragma once

#include <cstdint>

// Window message numbers the client posts and handles. The numeric values are
// part of the design (other modules and the tests refer to them by name).
namespace vnt::msg {

inline constexpr std::uint32_t WM_COMMAND = 0x0111;
inline constexpr std::uint32_t WM_TIMER = 0x0113;
inline constexpr std::uint32_t WM_CLOSE = 0x0010;
inline constexpr std::uint32_t WM_USER = 0x0400;

// Socket notifications (asynchronous select).
inline constexpr std::uint32_t CertificationSocket = WM_USER + 100;
inline constexpr std::uint32_t DataSocket = WM_USER + 102;
inline constexpr std::uint32_t AddressSocket = WM_USER + 103;

// Connect dialog phases.
inline constexpr std::uint32_t ConnectPhaseFirst = WM_USER + 10;
inline constexpr std::uint32_t ConnectPhaseSecond = WM_USER + 11;
inline constexpr std::uint32_t ConnectPhaseThird = WM_USER + 12;
inline constexpr std::uint32_t ConnectPhaseFourth = WM_USER + 13;

// Request notifications: default progress/completion, outbox chains, forum download.
inline constexpr std::uint32_t RequestNotify = WM_USER + 260;
inline constexpr std::uint32_t MailOutboxChain = WM_USER + 250;
inline constexpr std::uint32_t ForumOutboxChain = WM_USER + 251;
inline constexpr std::uint32_t ForumDownloadStep = WM_USER + 1000;
inline constexpr std::uint32_t ForumDownloadDone = WM_USER + 1001;
// The request table's full-table warning: the turn that showed it has ended.
inline constexpr std::uint32_t FullTableTurnDone = WM_USER + 270;

// Command ids sent as WM_COMMAND wParam.
inline constexpr std::uint32_t CommandRunReceived = 101;

// Asynchronous-select event bits (lParam low word), as the socket layer reports them.
inline constexpr std::uint32_t FD_READ = 0x01;
inline constexpr std::uint32_t FD_WRITE = 0x02;
inline constexpr std::uint32_t FD_CONNECT = 0x10;
inline constexpr std::uint32_t FD_CLOSE = 0x20;

// lParam of a socket notification: event in the low word, error code in the high word.
constexpr std::intptr_t MakeSelectLParam(std::uint32_t event, std::uint32_t error) {
    return static_cast<std::intptr_t>((error << 16) | (event & 0xFFFF));
}
constexpr std::uint32_t SelectEvent(std::intptr_t lParam) {
    return static_cast<std::uint32_t>(lParam) & 0xFFFF;
}
constexpr std::uint32_t SelectError(std::intptr_t lParam) {
    return (static_cast<std::uint32_t>(lParam) >> 16) & 0xFFFF;
}

} // namespace vnt::msg
