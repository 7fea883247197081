#pragma once

#include <map>

#include "platform/MessageQueue.h"

namespace vnt {

// The window handles a message queue hands out and the targets behind them.
// Handles count up from 1 and are never reused, so a message for a window that
// went away finds nothing rather than a newcomer.
class WindowRegistry final {
public:
    WindowHandle Register(MessageTarget& target);
    void Unregister(WindowHandle window) { m_targets.erase(window); }
    bool Contains(WindowHandle window) const { return m_targets.count(window) != 0; }
    // The target of window, or nullptr when it is not registered.
    MessageTarget* Find(WindowHandle window) const;

private:
    std::map<WindowHandle, MessageTarget*> m_targets;
    WindowHandle m_nextHandle = 1;
};

} // namespace vnt
