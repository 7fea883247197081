/*
 * Exercises a message queue that delivers posted messages, timer ticks and socket notifications to
 * registered windows when it is pumped. RecordingTarget notes each message with the queue's time
 * and may react by calling back into the queue, which is how the tests cover re-entrant use.
 * Timers run on a virtual clock moved by AdvanceTime, so their tests need no waiting. Socket tests
 * use real loopback connections: PumpSockets turns readiness into queued messages, and a separate
 * pump delivers them. Counts are taken from the growing list of received messages, so they cover a
 * whole test.
 */
#include "platform/PolledMessageQueue.h"

#include <chrono>

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <vector>

#include "platform/WindowMessages.h"

namespace vnt {
namespace {

using msg::FD_CLOSE;
using msg::FD_CONNECT;
using msg::FD_READ;
using msg::FD_WRITE;

struct Received {
    std::uint32_t message;
    std::uintptr_t wParam;
    std::intptr_t lParam;
    // Holds the virtual time at delivery, not the time of posting.
    std::uint64_t at;
};

// Records what reaches it and runs an optional reaction per message.
class RecordingTarget : public MessageTarget {
public:
    explicit RecordingTarget(PolledMessageQueue& queue) : m_queue(queue) {}
    std::intptr_t HandleMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override {
        received.push_back({message, wParam, lParam, m_queue.Now()});
        if (onMessage)
            onMessage(message, wParam, lParam);
        // Doubling wParam gives Send a result that can be told from its argument and from the 0 of
        // an unknown window: 21 comes back as 42.
        return static_cast<std::intptr_t>(wParam) * 2;
    }
    std::vector<std::uintptr_t> WParams() const {
        std::vector<std::uintptr_t> values;
        for (const auto& r : received)
            values.push_back(r.wParam);
        return values;
    }
    std::vector<Received> received;
    std::function<void(std::uint32_t, std::uintptr_t, std::intptr_t)> onMessage;

private:
    PolledMessageQueue& m_queue;
};

class PolledMessageQueueTest : public ::testing::Test {
protected:
    // The order is needed: the target keeps a reference to the queue, and the registration uses
    // both.
    PolledMessageQueue queue;
    RecordingTarget target{queue};
    WindowHandle window = queue.Register(target);
};

TEST_F(PolledMessageQueueTest, PostedMessagesArriveInOrderAfterEarlierOnes) {
    target.onMessage = [&](std::uint32_t, std::uintptr_t wParam, std::intptr_t) {
        // When 1 is handled, 2 is already waiting, so 3 lands behind it. PumpAll also counts
        // messages posted while it runs, hence 3 and not 2.
        if (wParam == 1)
            queue.Post(window, msg::WM_USER, 3, 0); // queued behind 2
    };
    ASSERT_TRUE(queue.Post(window, msg::WM_USER, 1, 0));
    ASSERT_TRUE(queue.Post(window, msg::WM_USER, 2, 0));
    EXPECT_TRUE(target.received.empty()) << "nothing is delivered before pumping";
    EXPECT_EQ(queue.PumpAll(), 3);
    EXPECT_EQ(target.WParams(), (std::vector<std::uintptr_t>{1, 2, 3}));
    EXPECT_FALSE(queue.PumpOne());
}

TEST_F(PolledMessageQueueTest, UnknownAndUnregisteredWindowsDropMessages) {
    EXPECT_FALSE(queue.Post(window + 100, msg::WM_USER, 1, 0));
    EXPECT_EQ(queue.PendingCount(), 0u);

    ASSERT_TRUE(queue.Post(window, msg::WM_USER, 1, 0));
    // The message was accepted while the window existed. Unregistering leaves it to be taken from
    // the queue later, where the missing window is noticed and the message is dropped.
    queue.Unregister(window);
    EXPECT_FALSE(queue.IsWindow(window));
    EXPECT_TRUE(queue.PumpOne()) << "the message is taken";
    EXPECT_TRUE(target.received.empty()) << "but never reaches the destroyed window";
    EXPECT_EQ(queue.Send(window, msg::WM_USER, 5, 0), 0);
    EXPECT_FALSE(queue.Post(window, msg::WM_USER, 1, 0));
}

// A message still queued for a destroyed window must not reach a newer one that happened to get
// the same handle.
TEST_F(PolledMessageQueueTest, HandlesAreNeverReused) {
    RecordingTarget other{queue};
    queue.Unregister(window);
    const WindowHandle next = queue.Register(other);
    EXPECT_NE(next, window);
    EXPECT_NE(next, NoWindow);
}

TEST_F(PolledMessageQueueTest, SendDeliversAtOnceAndReturnsTheResult) {
    ASSERT_TRUE(queue.Post(window, msg::WM_USER, 1, 0));
    EXPECT_EQ(queue.Send(window, msg::WM_USER, 21, 0), 42);
    EXPECT_EQ(target.WParams(), (std::vector<std::uintptr_t>{21})) << "ahead of the posted message";
    // The posted message is still waiting, so the record holds just the sent one, marked as such.
    ASSERT_EQ(queue.Delivered().size(), 1u);
    EXPECT_TRUE(queue.Delivered()[0].sent);
}

TEST_F(PolledMessageQueueTest, RecordOfDeliveredMessagesKeepsOnlyTheLatest) {
    const std::size_t total = 3 * PolledMessageQueue::DeliveredRecordSize;
    // Counting from 1 makes wParam the ordinal of the message. With a record of size N, 3N
    // messages leave numbers 2N + 1 to 3N.
    for (std::size_t i = 1; i <= total; ++i) {
        queue.Post(window, msg::WM_USER, i, 0);
        queue.PumpOne();
    }
    ASSERT_EQ(queue.Delivered().size(), PolledMessageQueue::DeliveredRecordSize);
    EXPECT_EQ(queue.Delivered().front().wParam, total - PolledMessageQueue::DeliveredRecordSize + 1);
    EXPECT_EQ(queue.Delivered().back().wParam, total);
}

TEST_F(PolledMessageQueueTest, IdleRunsWhenTheQueueRunsDryAndMayPostMore) {
    int idleRuns = 0;
    // The first idle run posts 9, so the pump has to go on. When the queue is dry again the second
    // run posts nothing and the pump ends. Idle runs are not part of the returned count of 2.
    queue.SetIdleHandler([&] {
        if (++idleRuns == 1)
            queue.Post(window, msg::WM_USER, 9, 0);
    });
    queue.Post(window, msg::WM_USER, 1, 0);
    EXPECT_EQ(queue.PumpAll(), 2);
    EXPECT_EQ(target.WParams(), (std::vector<std::uintptr_t>{1, 9}));
    EXPECT_EQ(idleRuns, 2);
}

TEST_F(PolledMessageQueueTest, PumpAllStopsAtItsBoundWhenMessagesKeepComing) {
    target.onMessage = [&](std::uint32_t, std::uintptr_t, std::intptr_t) {
        // Each delivery posts a successor, so without a bound the pump would not return. After 50
        // deliveries the successor of the last one is still pending.
        queue.Post(window, msg::WM_USER, 0, 0);
    };
    queue.Post(window, msg::WM_USER, 0, 0);
    EXPECT_EQ(queue.PumpAll(50), 50);
    EXPECT_EQ(queue.PendingCount(), 1u);
}

TEST_F(PolledMessageQueueTest, PumpUntilGivesUpWhenNothingCanHappen) {
    queue.Post(window, msg::WM_USER, 1, 0);
    EXPECT_TRUE(queue.PumpUntil([&] { return !target.received.empty(); }, 10));
    // With no message, timer or socket left, nothing could make the condition true. The large
    // limit would stall the test noticeably if the queue waited it out.
    EXPECT_FALSE(queue.PumpUntil([] { return false; }, 1000000));
}

// --- timers on the virtual clock ---

std::vector<std::uint64_t> TimerTimes(const RecordingTarget& target, std::uintptr_t id) {
    std::vector<std::uint64_t> times;
    for (const auto& r : target.received)
        if (r.message == msg::WM_TIMER && r.wParam == id)
            times.push_back(r.at);
    return times;
}

TEST_F(PolledMessageQueueTest, PeriodicTimerFiresOncePerPeriodPassed) {
    queue.SetTimer(window, 1, 1000);
    EXPECT_EQ(queue.AdvanceTime(999), 0);
    // The clock goes from 999 to 3500 and passes three due times. Each tick sees the clock at its
    // own due time, not at the end of the step, and the remaining 500 count towards the next
    // period.
    EXPECT_EQ(queue.AdvanceTime(2501), 3);
    EXPECT_EQ(TimerTimes(target, 1), (std::vector<std::uint64_t>{1000, 2000, 3000}));
    EXPECT_EQ(queue.Now(), 3500u);
}

TEST_F(PolledMessageQueueTest, TimersInterleaveInTimeOrder) {
    queue.SetTimer(window, 1, 1000);
    queue.SetTimer(window, 3, 400);
    queue.AdvanceTime(2000);
    std::vector<std::pair<std::uintptr_t, std::uint64_t>> order;
    for (const auto& r : target.received)
        order.emplace_back(r.wParam, r.at);
    // Both timers are due at 2000, and timer 1 is expected first there. Delivering all ticks of
    // one timer before the other would break this order.
    const std::vector<std::pair<std::uintptr_t, std::uint64_t>> expected{
        {3, 400}, {3, 800}, {1, 1000}, {3, 1200}, {3, 1600}, {1, 2000}, {3, 2000}};
    EXPECT_EQ(order, expected);
}

TEST_F(PolledMessageQueueTest, SettingATimerAgainRestartsItWithTheNewPeriod) {
    queue.SetTimer(window, 2, 1000);
    queue.AdvanceTime(600);
    // The new period counts from the moment of the second call, so the tick is due at 600 + 30000
    // = 30600. The old due time of 1000 must be forgotten, and at 30599 nothing may have fired.
    queue.SetTimer(window, 2, 30000);
    queue.AdvanceTime(29999);
    EXPECT_TRUE(TimerTimes(target, 2).empty());
    queue.AdvanceTime(1);
    EXPECT_EQ(TimerTimes(target, 2), (std::vector<std::uint64_t>{30600}));
}

TEST_F(PolledMessageQueueTest, KilledTimersStopIncludingFromTheirOwnHandler) {
    // For a timer message wParam carries the timer id. Killing timer 2 inside its own tick at 250
    // must stop the queue from scheduling the next one for 500.
    target.onMessage = [&](std::uint32_t message, std::uintptr_t id, std::intptr_t) {
        if (message == msg::WM_TIMER && id == 2)
            queue.KillTimer(window, 2); // a one-shot timer
    };
    queue.SetTimer(window, 1, 100);
    queue.SetTimer(window, 2, 250);
    queue.AdvanceTime(300);
    queue.KillTimer(window, 1);
    EXPECT_FALSE(queue.HasTimer(window, 1));
    EXPECT_FALSE(queue.HasTimer(window, 2));
    queue.AdvanceTime(10000);
    EXPECT_EQ(TimerTimes(target, 1), (std::vector<std::uint64_t>{100, 200, 300}));
    EXPECT_EQ(TimerTimes(target, 2), (std::vector<std::uint64_t>{250}));
}

TEST_F(PolledMessageQueueTest, TimerTicksComeAfterQueuedMessagesAndBeforeWhatTheyPost) {
    target.onMessage = [&](std::uint32_t message, std::uintptr_t, std::intptr_t) {
        if (message == msg::WM_TIMER)
            queue.Post(window, msg::WM_USER, 77, 0);
    };
    queue.Post(window, msg::WM_USER, 5, 0);
    queue.SetTimer(window, 1, 100);
    queue.AdvanceTime(200);
    // The queued 5 comes before any tick. The 77 posted by the tick at 100 is delivered before the
    // clock moves on to the tick at 200, so the two ticks are not handled back to back.
    EXPECT_EQ(target.WParams(), (std::vector<std::uintptr_t>{5, 1, 77, 1, 77}));
}

TEST_F(PolledMessageQueueTest, UnregisteringAWindowKillsItsTimers) {
    queue.SetTimer(window, 1, 100);
    queue.Unregister(window);
    EXPECT_EQ(queue.AdvanceTime(1000), 0);
    EXPECT_TRUE(target.received.empty());
}

// --- sockets over real loopback connections ---

constexpr std::uint32_t SocketMessage = msg::DataSocket;

// Existing flags are read and kept while O_NONBLOCK is added. A connect on this socket may return
// at once, leaving its completion to be reported through the queue.
int NonBlockingSocket() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    return fd;
}

// Port and address are stored in network byte order, and port 0 asks the system to choose a free
// one when binding.
sockaddr_in Loopback(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// A listener on an ephemeral loopback port and the client socket under test.
class SocketNotificationTest : public PolledMessageQueueTest {
protected:
    void SetUp() override {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = Loopback(0);
        ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(::listen(listener, 4), 0);
        // The port chosen by the system is known only after bind, so it is read back from the
        // socket.
        socklen_t length = sizeof address;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        client = NonBlockingSocket();
    }
    // A value of -1 means there is nothing to close. A test that closes a descriptor itself must
    // set it to -1, or the same number would be closed twice, possibly after it was given to
    // another socket.
    void TearDown() override {
        for (int fd : {client, peer, listener})
            if (fd >= 0)
                ::close(fd);
    }

    // The selection is made before the connect, so the notification is already wanted when the
    // connection completes. EINPROGRESS is the normal answer of a non-blocking connect and no
    // failure. A failing ASSERT leaves only this helper, and the calling test runs on.
    void StartConnect(std::uint16_t to) {
        queue.AsyncSelect(client, window, SocketMessage, FD_CONNECT);
        const sockaddr_in address = Loopback(to);
        const int result = ::connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        ASSERT_TRUE(result == 0 || errno == EINPROGRESS);
    }
    void ConnectAndAccept() {
        StartConnect(port);
        ASSERT_TRUE(WaitFor(FD_CONNECT));
        // The listener is a blocking socket, so accept could hang the test. Polling first limits
        // the wait to 5000 milliseconds.
        pollfd ready{listener, POLLIN, 0};
        ASSERT_EQ(::poll(&ready, 1, 5000), 1);
        peer = ::accept(listener, nullptr, nullptr);
        ASSERT_GE(peer, 0);
    }
    // Returns at once if the event was already received earlier in the test, so it cannot be used
    // to wait for a second one of the same kind.
    bool WaitFor(std::uint32_t event) {
        return queue.PumpUntil([&] { return Count(event) > 0; }, 2000);
    }
    int Count(std::uint32_t event) const {
        int count = 0;
        // The socket is carried in wParam, and lParam holds the event together with its error
        // code.
        for (const auto& r : target.received)
            if (r.message == SocketMessage && r.wParam == static_cast<std::uintptr_t>(client) &&
                msg::SelectEvent(r.lParam) == event)
                ++count;
        return count;
    }
    std::uint32_t ErrorOf(std::uint32_t event) const {
        for (const auto& r : target.received)
            if (r.message == SocketMessage && msg::SelectEvent(r.lParam) == event)
                return msg::SelectError(r.lParam);
        // A value no expected error has, so an event that never came cannot pass for one with
        // error 0.
        return 0xFFFF;
    }
    // A notification that must not come can only be waited for: poll and
    // deliver for a fixed time after the expected one arrived.
    void Settle() {
        // Real time is used because the sockets do not follow the queue's virtual clock.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
        while (std::chrono::steady_clock::now() < until) {
            queue.PumpSockets(5);
            queue.PumpAll();
        }
    }

    int listener = -1;
    int client = -1;
    int peer = -1;
    std::uint16_t port = 0;
};

TEST_F(SocketNotificationTest, ConnectCompletionIsReportedOnceWithoutError) {
    ConnectAndAccept();
    EXPECT_EQ(ErrorOf(FD_CONNECT), 0u);
    Settle();
    EXPECT_EQ(Count(FD_CONNECT), 1);
}

TEST_F(SocketNotificationTest, RefusedConnectReportsTheError) {
    ::close(listener); // nothing listens on the port any more
    listener = -1;
    StartConnect(port);
    ASSERT_TRUE(WaitFor(FD_CONNECT));
    EXPECT_EQ(ErrorOf(FD_CONNECT), static_cast<std::uint32_t>(ECONNREFUSED));
    Settle();
    EXPECT_EQ(Count(FD_CONNECT), 1);
    EXPECT_EQ(Count(FD_CLOSE), 0);
}

TEST_F(SocketNotificationTest, WriteIsReportedOncePerSelection) {
    ConnectAndAccept();
    queue.AsyncSelect(client, window, SocketMessage, FD_READ | FD_WRITE | FD_CLOSE);
    ASSERT_TRUE(WaitFor(FD_WRITE));
    Settle();
    EXPECT_EQ(Count(FD_WRITE), 1);
    // The socket stays writable throughout, so reporting that state at each poll would flood the
    // window. Selecting again is what allows one more notice, which raises the total to 2 even
    // though the mask is unchanged.
    queue.AsyncSelect(client, window, SocketMessage, FD_READ | FD_WRITE | FD_CLOSE);
    Settle();
    EXPECT_EQ(Count(FD_WRITE), 2);
}

TEST_F(SocketNotificationTest, ReadStaysPendingOnceAndRepeatsWhileDataWaits) {
    ConnectAndAccept();
    queue.AsyncSelect(client, window, SocketMessage, FD_READ | FD_CLOSE);
    ASSERT_EQ(::send(peer, "abc", 3, 0), 3);
    // PumpSockets only queues notices and delivers none, so this waits for the first one to be
    // pending. The five further polls must then add no second one although the data is still
    // unread.
    for (int i = 0; i < 5 && queue.PendingCount() == 0; ++i)
        queue.PumpSockets(200);
    for (int i = 0; i < 5; ++i)
        queue.PumpSockets(5);
    EXPECT_EQ(queue.PendingCount(), 1u) << "one read notice at a time";

    queue.PumpAll(); // delivered but not read: reported again
    for (int i = 0; i < 5 && queue.PendingCount() == 0; ++i)
        queue.PumpSockets(200);
    queue.PumpAll();
    EXPECT_EQ(Count(FD_READ), 2);

    // The buffer is larger than the three bytes sent, so one call empties the socket and ends the
    // repeated notices.
    char buffer[8];
    ASSERT_EQ(::recv(client, buffer, sizeof buffer, 0), 3);
    Settle();
    EXPECT_EQ(Count(FD_READ), 2) << "nothing more to read";
}

TEST_F(SocketNotificationTest, OrderlyCloseAfterTheDataIsReportedOnce) {
    ConnectAndAccept();
    queue.AsyncSelect(client, window, SocketMessage, FD_READ | FD_CLOSE);
    ASSERT_EQ(::send(peer, "x", 1, 0), 1);
    ::close(peer);
    peer = -1;
    ASSERT_TRUE(WaitFor(FD_READ));
    // The peer has closed already, but its byte is still unread. Reporting the close now could
    // make a client drop the connection and lose that data.
    EXPECT_EQ(Count(FD_CLOSE), 0) << "data first";
    char byte;
    ASSERT_EQ(::recv(client, &byte, 1, 0), 1);
    ASSERT_TRUE(WaitFor(FD_CLOSE));
    EXPECT_EQ(ErrorOf(FD_CLOSE), 0u);
    Settle();
    EXPECT_EQ(Count(FD_CLOSE), 1);
}

TEST_F(SocketNotificationTest, ResetIsAClosedConnectionWithAnError) {
    ConnectAndAccept();
    queue.AsyncSelect(client, window, SocketMessage, FD_READ | FD_CLOSE);
    // Lingering switched on with a time of zero makes close reset the connection instead of ending
    // it in order, so the client sees ECONNRESET.
    const linger abortive{1, 0};
    ::setsockopt(peer, SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
    ::close(peer);
    peer = -1;
    ASSERT_TRUE(WaitFor(FD_CLOSE));
    EXPECT_EQ(ErrorOf(FD_CLOSE), static_cast<std::uint32_t>(ECONNRESET));
}

TEST_F(SocketNotificationTest, DeselectingDropsPendingNotifications) {
    ConnectAndAccept();
    queue.AsyncSelect(client, window, SocketMessage, FD_READ | FD_WRITE);
    ASSERT_EQ(::send(peer, "abc", 3, 0), 3);
    // Both a read and a write notice are hoped for, but one is enough for the test, so the check
    // after the loop asks only for more than none.
    for (int i = 0; i < 5 && queue.PendingCount() < 2; ++i)
        queue.PumpSockets(200);
    ASSERT_GT(queue.PendingCount(), 0u);
    // An empty mask also removes notices already queued; otherwise the window would hear of a
    // socket it had given up.
    queue.AsyncSelect(client, window, SocketMessage, 0);
    EXPECT_EQ(queue.PendingCount(), 0u);
    Settle();
    EXPECT_EQ(Count(FD_READ), 0);
}

TEST_F(SocketNotificationTest, OnlySelectedEventsAreReported) {
    ConnectAndAccept();
    // The new mask replaces the one used for connecting. Data is waiting and the socket is
    // writable, yet neither may be reported, since only the close was asked for.
    queue.AsyncSelect(client, window, SocketMessage, FD_CLOSE);
    ASSERT_EQ(::send(peer, "abc", 3, 0), 3);
    Settle();
    EXPECT_EQ(Count(FD_READ), 0);
    EXPECT_EQ(Count(FD_WRITE), 0);
}

} // namespace
} // namespace vnt
