#pragma once

#include <cstdint>
#include <functional>

namespace vnt {

// A window handle: a number the queue hands out when a target registers. A
// message for a handle that has been unregistered is dropped, as a message for
// a destroyed window is, so posting never reaches a deleted object.
using WindowHandle = std::uint32_t;
inline constexpr WindowHandle NoWindow = 0;

// Something that receives window messages: a frame, a dialog, a document's
// window, the channel's hidden window in tests.
class MessageTarget {
public:
    virtual ~MessageTarget() = default;
    virtual std::intptr_t HandleMessage(std::uint32_t message, std::uintptr_t wParam,
                                        std::intptr_t lParam) = 0;
};

// The one user-interface thread's message queue: posted messages, sent
// messages, window timers, asynchronous socket selection and idle processing.
// The application implements it on the Qt event loop; tests use
// PolledMessageQueue and pump it message by message.
class MessageQueue {
public:
    virtual ~MessageQueue() = default;

    virtual WindowHandle Register(MessageTarget& target) = 0;
    virtual void Unregister(WindowHandle window) = 0;
    virtual bool IsWindow(WindowHandle window) const = 0;

    // Queues the message; returns false (and queues nothing) for an unknown window.
    virtual bool Post(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                      std::intptr_t lParam) = 0;
    // Delivers at once; returns the handler's result, 0 for an unknown window.
    virtual std::intptr_t Send(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                               std::intptr_t lParam) = 0;

    // Window timers: WM_TIMER with wParam = id every periodMs until killed.
    // Setting an existing id again restarts it with the new period.
    virtual void SetTimer(WindowHandle window, std::uint32_t id, std::uint32_t periodMs) = 0;
    virtual void KillTimer(WindowHandle window, std::uint32_t id) = 0;

    // Asynchronous select: while events is not 0, readiness of fd for the
    // requested msg::FD_* events is posted to window as (message, fd,
    // MakeSelectLParam(event, error)). Read readiness is reported again for as
    // long as data is waiting, but at most one notification per fd and event is
    // pending at a time; write and connect once per request. events 0 stops
    // watching fd and drops its pending notifications; call it before closing
    // fd, since a new socket may get the same number. Connect completion is
    // FD_CONNECT with the connect's errno (0 on success); a peer's orderly
    // close is FD_CLOSE with 0, a reset FD_CLOSE with ECONNRESET.
    virtual void AsyncSelect(int fd, WindowHandle window, std::uint32_t message, std::uint32_t events) = 0;
    // What a read from a selected socket gave: a count, 0 at the end, -1 with
    // errno. A queue that knows the last read found data may hand on the next
    // read readiness without looking at the socket first, and reports the end
    // or a failure that a read meets as FD_CLOSE.
    virtual void NoteSocketRead(int fd, long got, int error) {
        (void)fd;
        (void)got;
        (void)error;
    }

    // Idle hook: called when the queue has run dry (the framework's OnIdle).
    virtual void SetIdleHandler(std::function<void()> onIdle) = 0;
};

} // namespace vnt
