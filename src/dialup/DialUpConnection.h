#pragma once

#include <cstdint>
#include <optional>

namespace vnt {

// The modem line to the service. Dial() places the call and returns once the
// line is up (a handle to hang it up with) or nothing when the call failed or
// the user cancelled; HangUp() releases a line that Dial() reported.
class DialUpConnection {
public:
    using Handle = std::uint32_t;

    virtual ~DialUpConnection() = default;
    virtual std::optional<Handle> Dial() = 0;
    virtual void HangUp(Handle line) = 0;
};

} // namespace vnt
