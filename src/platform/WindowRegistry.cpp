/*
 * Hands out rising window handles and maps each back to a raw pointer, so a target must outlive
 * its registration.
 */
#include "platform/WindowRegistry.h"

namespace vnt {

WindowHandle WindowRegistry::Register(MessageTarget& target) {
    const WindowHandle handle = m_nextHandle++;
    m_targets[handle] = &target;
    return handle;
}

MessageTarget* WindowRegistry::Find(WindowHandle window) const {
    const auto found = m_targets.find(window);
    return found == m_targets.end() ? nullptr : found->second;
}

} // namespace vnt
