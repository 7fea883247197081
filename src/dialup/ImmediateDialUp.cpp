/*
 * Hands out a fresh handle for each Dial, counting up from 1, with no call behind it, so HangUp
 * has no state to undo and accepts whatever handle it is given.
 */
#include "dialup/ImmediateDialUp.h"

#include "platform/Log.h"

namespace vnt {

std::optional<DialUpConnection::Handle> ImmediateDialUp::Dial() {
    ++m_dials;
    const Handle line = m_next++;
    if (log::Enabled(log::DialUp)) {
        log::Stream(log::DialUp) << "line " << line << " reported up without dialling (network access)\n";
    }
    return line;
}

void ImmediateDialUp::HangUp(Handle line) {
    if (log::Enabled(log::DialUp)) {
        log::Stream(log::DialUp) << "line " << line << " released (nothing to hang up)\n";
    }
}

} // namespace vnt
