#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include <poll.h>

#include "platform/MessageQueue.h"
#include "platform/SocketSelection.h"
#include "platform/WindowRegistry.h"

namespace vnt {

// A deterministic MessageQueue for tests: nothing happens until the test pumps.
// Posted messages are delivered in FIFO order, timers run on a virtual clock
// that only AdvanceTime moves, and socket readiness is polled on request.
// The latest delivered messages (posted or sent) are kept for assertions, at
// most DeliveredRecordSize of them: the console runs whole sessions on it.
class PolledMessageQueue final : public MessageQueue {
public:
    struct Message {
        WindowHandle window = NoWindow;
        std::uint32_t message = 0;
        std::uintptr_t wParam = 0;
        std::intptr_t lParam = 0;
        bool sent = false; // delivered by Send rather than from the queue
    };

    static constexpr std::size_t DeliveredRecordSize = 1024;

    PolledMessageQueue() = default;
    PolledMessageQueue(const PolledMessageQueue&) = delete;
    PolledMessageQueue& operator=(const PolledMessageQueue&) = delete;

    WindowHandle Register(MessageTarget& target) override;
    void Unregister(WindowHandle window) override;
    bool IsWindow(WindowHandle window) const override;
    bool Post(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
              std::intptr_t lParam) override;
    std::intptr_t Send(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                       std::intptr_t lParam) override;
    void SetTimer(WindowHandle window, std::uint32_t id, std::uint32_t periodMs) override;
    void KillTimer(WindowHandle window, std::uint32_t id) override;
    void AsyncSelect(int fd, WindowHandle window, std::uint32_t message, std::uint32_t events) override;
    void SetIdleHandler(std::function<void()> onIdle) override;

    // Delivers the oldest posted message; false when the queue was empty. A
    // message whose window went away meanwhile is taken and dropped.
    bool PumpOne();
    // Delivers until the queue is empty or maxMessages were taken; runs the idle
    // handler each time it finds the queue empty (and goes on if idle posted).
    // Returns the number of messages taken.
    int PumpAll(int maxMessages = 10000);
    // Pumps until done() holds, at most maxSteps steps (a message delivered or
    // one short socket poll). Gives up early when the queue is empty and no
    // socket is watched, since nothing could then change. Returns done().
    bool PumpUntil(const std::function<bool()>& done, int maxSteps = 10000);
    // One poll() of the watched sockets (timeout bounded to 0..1000 ms); posts
    // the notifications that readiness calls for. Returns how many were posted.
    int PumpSockets(int timeoutMs);
    void RunIdle();

    // Moves the virtual clock forward. Each timer that falls due is delivered
    // at its due time, in time order, after the messages already queued and
    // followed by what its handling posted; a periodic timer fires once for
    // every period passed. Returns the number of WM_TIMER messages delivered.
    int AdvanceTime(std::uint64_t ms);
    std::uint64_t Now() const { return m_now; }
    bool HasTimer(WindowHandle window, std::uint32_t id) const;

    std::size_t PendingCount() const { return m_queue.size(); }
    std::vector<Message> PendingMessages() const;
    // Oldest first.
    const std::deque<Message>& Delivered() const { return m_delivered; }
    void ClearDelivered() { m_delivered.clear(); }
    // Called before each delivery, posted or sent.
    void SetDeliveryHook(std::function<void(const Message&)> hook) { m_hook = std::move(hook); }

private:
    struct Entry {
        Message message;
        int fd = -1;             // socket notifications carry their fd and event
        std::uint32_t event = 0; // so delivery can clear the pending mark
    };
    struct Timer {
        std::uint32_t period = 0;
        std::uint64_t due = 0;
        std::uint64_t order = 0; // ties at the same due time fire in the order set
    };
    using Selection = SocketSelection;
    using TimerKey = std::pair<WindowHandle, std::uint32_t>;

    std::intptr_t Deliver(const Message& message);
    void Dispatch(const Entry& entry);
    int DrainQueue(int maxMessages);
    void PostSocket(int fd, Selection& selection, std::uint32_t event, int error);
    void HandleReadiness(int fd, Selection& selection, short revents);
    bool WatchesSockets() const;

    WindowRegistry m_windows;
    std::deque<Entry> m_queue;
    std::map<TimerKey, Timer> m_timers;
    std::uint64_t m_timerOrder = 0;
    std::uint64_t m_now = 0;
    std::map<int, Selection> m_selections;
    // Kept between passes: PumpSockets runs once per frame of a transfer.
    std::vector<pollfd> m_watched;
    std::function<void()> m_idle;
    bool m_idleDue = false;
    std::deque<Message> m_delivered;
    std::function<void(const Message&)> m_hook;
};

} // namespace vnt
