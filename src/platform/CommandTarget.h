#pragma once

#include <cstdint>

#include "platform/CommandState.h"

namespace vnt {

// Something on the command route (view, document, main frame, application).
// A target that handles a command claims it in OnUpdateCommand (returning
// true after setting the state); a command nobody claims is disabled.
class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    // True when the command was carried out here.
    virtual bool OnCommand(std::uint32_t id) {
        (void)id;
        return false;
    }
    // True when this target knows the command; state then says how it shows.
    virtual bool OnUpdateCommand(CommandState& state) {
        (void)state;
        return false;
    }
};

} // namespace vnt
