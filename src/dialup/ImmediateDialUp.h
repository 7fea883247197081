#pragma once

#include "dialup/DialUpConnection.h"

namespace vnt {

// A dial-up connection for hosts that are reached over the local network: it
// reports the line up at once and hangs up nothing, saying so in the dial-up
// diagnostic category so that a log shows where a real call would have been placed.
class ImmediateDialUp : public DialUpConnection {
public:
    std::optional<Handle> Dial() override;
    void HangUp(Handle line) override;

    int DialCount() const { return m_dials; }

private:
    Handle m_next = 1;
    int m_dials = 0;
};

} // namespace vnt
