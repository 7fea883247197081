#pragma once

#include <cstdint>

namespace vnt {

// What the idle-time enabling of the commands depends on.
struct EnablingState {
    bool online = false;
    bool offlineReaderOpen = false;
};

// Whether a menu or toolbar command is enabled in that state: connecting and
// reading downloaded messages only offline, disconnecting only online,
// compressing the message store only while its reader is closed.
bool IsCommandEnabled(std::uint32_t command, const EnablingState& state);

} // namespace vnt
