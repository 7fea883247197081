/*
 * Queues window messages and socket notifications, keeps timers on a virtual clock, and hands
 * messages to registered targets only inside calls the owner makes. Post and PumpSockets append to
 * one queue; PumpOne takes from its front through Dispatch to Deliver, which Send and due timers
 * reach without queueing. Deliver also marks idle work as due, and PumpUntil runs the idle handler
 * only on that mark. PostSocket marks a socket event as pending and Dispatch clears the mark, so
 * the two must stay paired.
 */
#include "platform/PolledMessageQueue.h"

#include <algorithm>
#include <poll.h>

#include "platform/SocketReadiness.h"
#include "platform/WindowMessages.h"

namespace vnt {
namespace {

// The system's smallest timer period; a shorter one would make AdvanceTime
// loop for nothing.
constexpr std::uint32_t MinimumTimerPeriod = 10;
constexpr int SocketPollStepMs = 10;

} // namespace

WindowHandle PolledMessageQueue::Register(MessageTarget& target) {
    return m_windows.Register(target);
}

// Messages already queued for the window stay there, and Deliver drops them when it finds no
// target. Timers and selections would go on producing new ones, so they are removed here.
void PolledMessageQueue::Unregister(WindowHandle window) {
    m_windows.Unregister(window);
    std::erase_if(m_timers, [window](const auto& timer) { return timer.first.first == window; });
    std::erase_if(m_selections,
                  [window](const auto& selection) { return selection.second.window == window; });
}

bool PolledMessageQueue::IsWindow(WindowHandle window) const {
    return m_windows.Contains(window);
}

bool PolledMessageQueue::Post(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                              std::intptr_t lParam) {
    if (!IsWindow(window))
        return false;
    m_queue.push_back(Entry{Message{window, message, wParam, lParam, false}});
    return true;
}

std::intptr_t PolledMessageQueue::Send(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                       std::intptr_t lParam) {
    // Runs the handler before returning, ahead of anything still queued. An unknown window gives
    // 0, the same as a handler that returns 0.
    return Deliver(Message{window, message, wParam, lParam, true});
}

std::intptr_t PolledMessageQueue::Deliver(const Message& message) {
    MessageTarget* const target = m_windows.Find(message.window);
    if (!target)
        return 0;
    if (m_hook)
        m_hook(message);
    if (m_delivered.size() == DeliveredRecordSize)
        m_delivered.pop_front();
    m_delivered.push_back(message);
    m_idleDue = true;
    // The target may unregister itself or post while handling; nothing of ours
    // is held across the call.
    return target->HandleMessage(message.message, message.wParam, message.lParam);
}

void PolledMessageQueue::Dispatch(const Entry& entry) {
    // Only socket entries have an fd. The mark is cleared before delivery, so an event found while
    // the handler runs can be queued anew.
    if (entry.fd >= 0) {
        const auto selection = m_selections.find(entry.fd);
        if (selection != m_selections.end())
            selection->second.pending &= ~entry.event;
    }
    Deliver(entry.message);
}

bool PolledMessageQueue::PumpOne() {
    if (m_queue.empty())
        return false;
    // Copied out and popped first: the handler may post, pump again or cancel a selection, and
    // each of these changes the queue.
    const Entry entry = m_queue.front();
    m_queue.pop_front();
    Dispatch(entry);
    return true;
}

int PolledMessageQueue::DrainQueue(int maxMessages) {
    int taken = 0;
    while (taken < maxMessages && PumpOne())
        ++taken;
    return taken;
}

int PolledMessageQueue::PumpAll(int maxMessages) {
    int taken = 0;
    while (taken < maxMessages) {
        taken += DrainQueue(maxMessages - taken);
        // Messages left over here mean the budget is used up, so the idle handler is skipped.
        if (!m_queue.empty())
            break;
        RunIdle();
        if (m_queue.empty())
            break;
    }
    return taken;
}

bool PolledMessageQueue::PumpUntil(const std::function<bool()>& done, int maxSteps) {
    for (int step = 0; step < maxSteps; ++step) {
        if (done())
            return true;
        if (PumpOne())
            continue;
        // Idle runs only if something was delivered since its last run; otherwise each quiet
        // socket poll would call it again.
        if (m_idleDue) {
            RunIdle();
            if (!m_queue.empty())
                continue;
        }
        if (!WatchesSockets())
            break;
        PumpSockets(SocketPollStepMs);
    }
    return done();
}

void PolledMessageQueue::RunIdle() {
    // Cleared before the call, so a message the idle handler sends makes idle due again.
    m_idleDue = false;
    if (m_idle)
        m_idle();
}

void PolledMessageQueue::SetIdleHandler(std::function<void()> onIdle) {
    m_idle = std::move(onIdle);
}

void PolledMessageQueue::SetTimer(WindowHandle window, std::uint32_t id, std::uint32_t periodMs) {
    if (!IsWindow(window))
        return;
    const std::uint32_t period = std::max(periodMs, MinimumTimerPeriod);
    // Setting an existing timer restarts it from the current virtual time and gives it the newest
    // order, so it goes last among timers due at the same moment.
    m_timers[{window, id}] = Timer{period, m_now + period, m_timerOrder++};
}

void PolledMessageQueue::KillTimer(WindowHandle window, std::uint32_t id) {
    m_timers.erase({window, id});
}

bool PolledMessageQueue::HasTimer(WindowHandle window, std::uint32_t id) const {
    return m_timers.count({window, id}) != 0;
}

// With one 10 ms timer set at 0, AdvanceTime(25) delivers at 10 and 20, then leaves the timer due
// at 30 and the clock at 25.
int PolledMessageQueue::AdvanceTime(std::uint64_t ms) {
    const std::uint64_t target = m_now + ms;
    int fired = 0;
    DrainQueue(100000);
    for (;;) {
        // Handlers may set, restart or kill timers, so the next one is looked
        // up afresh after every delivery.
        auto next = m_timers.end();
        for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
            if (it->second.due > target)
                continue;
            if (next == m_timers.end() || it->second.due < next->second.due ||
                (it->second.due == next->second.due && it->second.order < next->second.order))
                next = it;
        }
        if (next == m_timers.end())
            break;
        m_now = next->second.due;
        // Moved on before delivery, and the key copied, because the handler may kill this timer
        // and invalidate the iterator. The clock already stands at the due time, so a timer the
        // handler sets counts from there and can still fire in this call.
        next->second.due += next->second.period;
        const auto [window, id] = next->first;
        Deliver(Message{window, msg::WM_TIMER, id, 0, false});
        ++fired;
        DrainQueue(100000);
    }
    m_now = target;
    return fired;
}

void PolledMessageQueue::AsyncSelect(int fd, WindowHandle window, std::uint32_t message,
                                     std::uint32_t events) {
    if (events == 0 || !IsWindow(window)) {
        m_selections.erase(fd);
        // Notifications already queued for the descriptor would otherwise still be delivered after
        // the selection ended.
        std::erase_if(m_queue, [fd](const Entry& entry) { return entry.fd == fd; });
        return;
    }
    m_selections[fd].Select(window, message, events);
}

std::vector<PolledMessageQueue::Message> PolledMessageQueue::PendingMessages() const {
    std::vector<Message> pending;
    for (const auto& entry : m_queue)
        pending.push_back(entry.message);
    return pending;
}

bool PolledMessageQueue::WatchesSockets() const {
    return !m_selections.empty();
}

void PolledMessageQueue::PostSocket(int fd, Selection& selection, std::uint32_t event, int error) {
    // A refused mark means no message, which keeps repeated polls from piling up the same
    // undelivered notification.
    if (!selection.MarkPending(event))
        return;
    const auto lParam = msg::MakeSelectLParam(event, static_cast<std::uint32_t>(error));
    m_queue.push_back(Entry{
        Message{selection.window, selection.message, static_cast<std::uintptr_t>(fd), lParam}, fd, event});
}

int PolledMessageQueue::PumpSockets(int timeoutMs) {
    std::vector<pollfd>& watched = m_watched;
    watched.clear();
    for (const auto& [fd, selection] : m_selections) {
        short wanted = 0;
        if (selection.WantsWrite())
            wanted |= POLLOUT;
        if (selection.WantsRead())
            wanted |= POLLIN | POLLRDHUP;
        // A selection that wants nothing is left out, since poll reports hang-ups and errors even
        // when no events are asked for.
        if (wanted != 0)
            watched.push_back(pollfd{fd, wanted, 0});
    }
    if (watched.empty())
        return 0;
    const int timeout = std::clamp(timeoutMs, 0, 1000);
    if (::poll(watched.data(), watched.size(), timeout) <= 0)
        return 0;
    const std::size_t before = m_queue.size();
    for (const auto& polled : watched) {
        if (polled.revents == 0)
            continue;
        const auto found = m_selections.find(polled.fd);
        if (found == m_selections.end())
            continue;
        if ((polled.revents & POLLNVAL) != 0) {
            // Closed without deselecting first: forget it.
            m_selections.erase(found);
            continue;
        }
        HandleReadiness(polled.fd, found->second, polled.revents);
    }
    return static_cast<int>(m_queue.size() - before);
}

void PolledMessageQueue::HandleReadiness(int fd, Selection& selection, short revents) {
    // Until the connect succeeds or fails, no other event is looked at. Success falls through, so
    // one poll can post FD_CONNECT and then FD_WRITE; failure marks the selection closed and posts
    // nothing more.
    if (selection.connectArmed) {
        if ((revents & (POLLOUT | POLLERR | POLLHUP)) == 0)
            return;
        selection.connectArmed = false;
        const int error = ConnectResult(fd);
        PostSocket(fd, selection, msg::FD_CONNECT, error);
        if (error != 0) {
            selection.writeArmed = false;
            selection.closed = true;
            return;
        }
    }
    if (selection.writeArmed && (revents & POLLOUT) != 0) {
        // One notification per arming: a socket that stays writable would otherwise post again
        // after each delivery.
        selection.writeArmed = false;
        PostSocket(fd, selection, msg::FD_WRITE, 0);
    }
    if (selection.closed || (revents & (POLLIN | POLLRDHUP | POLLHUP | POLLERR)) == 0)
        return;
    // Data with no sign of a close needs no look at the socket: that saves a
    // system call on every frame of a transfer.
    const bool plainData = (revents & POLLIN) != 0 && (revents & (POLLRDHUP | POLLHUP | POLLERR)) == 0;
    // A hang-up can arrive with data still unread, so the flags alone do not decide: if the look
    // finds data, FD_READ is posted and the close waits for a later poll.
    const ReadReadiness readiness =
        plainData ? ReadReadiness{ReadReadiness::Kind::Data, 0} : PeekReadiness(fd);
    switch (readiness.kind) {
    case ReadReadiness::Kind::Nothing:
        break;
    case ReadReadiness::Kind::Data:
        PostSocket(fd, selection, msg::FD_READ, 0);
        break;
    case ReadReadiness::Kind::Closed:
    case ReadReadiness::Kind::Failed:
        // While this is set the check above returns early, so later polls do not post FD_CLOSE
        // again.
        selection.closed = true;
        PostSocket(fd, selection, msg::FD_CLOSE, readiness.error);
        break;
    }
}

} // namespace vnt
