/*
 * Keeps the bit masks and flags that decide which socket readiness to watch and which notices may
 * be posted. Select() sets the state up, the two Wants functions read it, and MarkPending() lets
 * no event into the queue twice.
 */
#include "platform/SocketSelection.h"

#include "platform/WindowMessages.h"

namespace vnt {

// The pending mask is left alone, so an event whose notice was already waiting stays blocked under
// the new selection too.
void SocketSelection::Select(WindowHandle target, std::uint32_t notification, std::uint32_t wanted) {
    window = target;
    message = notification;
    events = wanted;
    connectArmed = (wanted & msg::FD_CONNECT) != 0;
    writeArmed = (wanted & msg::FD_WRITE) != 0;
    closed = false;
}

bool SocketSelection::WantsWrite() const {
    return (connectArmed && (pending & msg::FD_CONNECT) == 0) ||
           (writeArmed && (pending & msg::FD_WRITE) == 0);
}

bool SocketSelection::WantsRead() const {
    // Read and close block each other: one waiting notice of either kind stops the watching for
    // both.
    return !connectArmed && !closed && (events & (msg::FD_READ | msg::FD_CLOSE)) != 0 &&
           (pending & (msg::FD_READ | msg::FD_CLOSE)) == 0;
}

// Expects a single event bit. With FD_READ selected, the first call for it returns true and a
// second returns false while the bit is still set.
bool SocketSelection::MarkPending(std::uint32_t event) {
    if ((events & event) == 0 || (pending & event) != 0)
        return false;
    pending |= event;
    return true;
}

} // namespace vnt
