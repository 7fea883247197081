#pragma once

#include <cstdint>

#include "platform/MessageQueue.h"

namespace vnt {

// What one asynchronous select asked for, and which of its notifications are
// armed or still waiting in the queue. Both message queues share these rules
// so that tests on the fake one hold for the real one.
struct SocketSelection {
    WindowHandle window = NoWindow;
    std::uint32_t message = 0;
    std::uint32_t events = 0;
    std::uint32_t pending = 0; // events whose notification waits in the queue
    bool connectArmed = false;
    bool writeArmed = false;
    bool closed = false; // close (or a failed connect) reported: no more reads

    // (Re)starts the selection; a new one may be for a new socket that reuses
    // the number.
    void Select(WindowHandle target, std::uint32_t notification, std::uint32_t wanted);
    // Whether write readiness is worth watching for: a connect outcome or the
    // one write notice, neither of which already waits.
    bool WantsWrite() const;
    // While a connect is outstanding there is nothing to read; while a read or
    // close notice waits, watching again would only spin.
    bool WantsRead() const;
    // Marks event pending; false when it was not asked for or already waits,
    // and so must not be posted.
    bool MarkPending(std::uint32_t event);
};

} // namespace vnt
