/*
 * Drives QtMessageQueue under a real Qt event loop and checks what reaches a registered target:
 * posted and sent messages, timers, idle passes and socket notices. The target records each
 * message and then runs an optional callback, so a test acts, waits with WaitUntil, and compares
 * counts. The socket tests build a TCP connection over loopback: the queue watches the client end
 * through AsyncSelect while the test plays the peer with direct socket calls. To show that
 * something does not happen, tests let a second timer tick a few times and then look at the counts
 * again.
 */
#include "platform/qt/QtMessageQueue.h"

#include <QSocketNotifier>

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "EventLoopWait.h"
#include "TestApplication.h"
#include "platform/WindowMessages.h"

namespace vnt {
namespace {

using test::WaitUntil;

// Records what it is handed, in order of arrival, and lets a test react from inside the delivery.
class RecordingTarget : public MessageTarget {
public:
    struct Received {
        std::uint32_t message;
        std::uintptr_t wParam;
        std::intptr_t lParam;
    };
    std::intptr_t HandleMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override {
        // Recorded before the callback runs, so a count taken inside the callback includes the
        // current message; the timer test relies on this to stop at exactly three.
        received.push_back({message, wParam, lParam});
        if (onMessage)
            onMessage(message, wParam, lParam);
        // A value other than 0, so that a Send that reached the target can be told from one to an
        // unknown window.
        return 7;
    }
    // With event 0 only the message number is compared; otherwise lParam must also carry that
    // socket event. Count(Message, msg::FD_READ) thus leaves out the FD_CONNECT and FD_CLOSE
    // notices that share the same message number.
    int Count(std::uint32_t message, std::uint32_t event = 0) const {
        int count = 0;
        for (const auto& r : received)
            if (r.message == message && (event == 0 || msg::SelectEvent(r.lParam) == event))
                ++count;
        return count;
    }
    std::vector<Received> received;
    // May be empty. Tests store lambdas here that refer to their own locals, so the callback must
    // not run once those are gone.
    std::function<void(std::uint32_t, std::uintptr_t, std::intptr_t)> onMessage;
};

class QtMessageQueueTest : public ::testing::Test {
protected:
    test::ApplicationUser application;
    QtMessageQueue queue;
    RecordingTarget target;
    // Registers target with queue during construction, so it has to be declared after both.
    WindowHandle window = queue.Register(target);
};

TEST_F(QtMessageQueueTest, PostedMessagesArriveInPostingOrder) {
    for (std::uintptr_t i = 0; i < 50; ++i)
        ASSERT_TRUE(queue.Post(window, msg::WM_USER + 1, i, 0));
    EXPECT_TRUE(target.received.empty()) << "posting never delivers at once";
    ASSERT_TRUE(WaitUntil([&] { return target.received.size() == 50; }));
    for (std::uintptr_t i = 0; i < 50; ++i)
        EXPECT_EQ(target.received[i].wParam, i);
}

TEST_F(QtMessageQueueTest, SendIsSynchronousAndUnknownWindowsGetNothing) {
    EXPECT_EQ(queue.Send(window, msg::WM_USER, 1, 2), 7);
    EXPECT_EQ(target.received.size(), 1u);
    // window + 50 stands for a handle nobody registered: Send answers 0 and Post reports false.
    EXPECT_EQ(queue.Send(window + 50, msg::WM_USER, 1, 2), 0);
    EXPECT_FALSE(queue.Post(window + 50, msg::WM_USER, 1, 2));
}

TEST_F(QtMessageQueueTest, MessagesForAWindowUnregisteredMeanwhileAreDropped) {
    RecordingTarget other;
    const WindowHandle otherWindow = queue.Register(other);
    queue.Post(window, msg::WM_USER, 1, 0);
    queue.Post(otherWindow, msg::WM_USER, 2, 0);
    // Both messages are already queued here. As delivery follows posting order, the arrival of the
    // second one shows that the first has had its turn and was dropped.
    queue.Unregister(window);
    ASSERT_TRUE(WaitUntil([&] { return !other.received.empty(); }));
    EXPECT_TRUE(target.received.empty());
}

TEST_F(QtMessageQueueTest, TimersFireUntilKilledAlsoFromTheirHandler) {
    target.onMessage = [&](std::uint32_t message, std::uintptr_t id, std::intptr_t) {
        // The third tick kills the timer from within its own handler; a fourth would break the
        // count of 3 checked below.
        if (message == msg::WM_TIMER && id == 2 && target.Count(msg::WM_TIMER) >= 3)
            queue.KillTimer(window, 2);
    };
    queue.SetTimer(window, 2, 10);
    ASSERT_TRUE(WaitUntil([&] { return target.Count(msg::WM_TIMER) >= 3; }));
    // Another timer proves the loop kept running while timer 2 stayed quiet.
    RecordingTarget witness;
    const WindowHandle witnessWindow = queue.Register(witness);
    queue.SetTimer(witnessWindow, 1, 10);
    ASSERT_TRUE(WaitUntil([&] { return witness.Count(msg::WM_TIMER) >= 5; }));
    EXPECT_EQ(target.Count(msg::WM_TIMER), 3);
    for (const auto& r : target.received)
        EXPECT_EQ(r.wParam, 2u);
}

TEST_F(QtMessageQueueTest, IdleRunsOnceAfterABatch) {
    std::vector<std::size_t> seenAtIdle; // messages delivered when idle ran
    // Stores how many messages had been delivered at each idle pass, so a pass after the batch
    // shows up as 2 and one between the two messages would show up as 1.
    queue.SetIdleHandler([&] { seenAtIdle.push_back(target.received.size()); });
    queue.Post(window, msg::WM_USER, 1, 0);
    queue.Post(window, msg::WM_USER, 2, 0);
    // An idle pass may come before the batch and record 0, hence the look at the last entry rather
    // than the first.
    ASSERT_TRUE(WaitUntil([&] { return !seenAtIdle.empty() && seenAtIdle.back() == 2; }));
    const std::size_t afterBatch = seenAtIdle.size();
    // Wake the loop a few times with nothing of ours happening.
    int wakeups = 0;
    // A plain QTimer, not one of the queue's, so the loop wakes without any message passing
    // through the queue.
    QTimer wake;
    QObject::connect(&wake, &QTimer::timeout, [&] { ++wakeups; });
    wake.start(5);
    ASSERT_TRUE(WaitUntil([&] { return wakeups >= 5; }));
    EXPECT_EQ(seenAtIdle.size(), afterBatch);
    // Exactly one pass saw both messages; a second entry of 2 would mean that idle ran again with
    // nothing new.
    EXPECT_EQ(std::count(seenAtIdle.begin(), seenAtIdle.end(), 2u), 1);
}

// --- sockets ---

sockaddr_in Loopback(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Adds a listener, a non-blocking client watched by the queue, and the accepted peer. Connect()
// has to run before a test may use peer.
class QtSocketTest : public QtMessageQueueTest {
protected:
    void SetUp() override {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        // Port 0 lets the system pick a free port; getsockname below reads back which one it was,
        // for Connect() to use.
        sockaddr_in address = Loopback(0);
        ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(::listen(listener, 4), 0);
        socklen_t length = sizeof address;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        // Made non-blocking on the next line: connect may then return before it is complete, and a
        // handler can read until nothing is left without hanging.
        client = ::socket(AF_INET, SOCK_STREAM, 0);
        ::fcntl(client, F_SETFL, ::fcntl(client, F_GETFL) | O_NONBLOCK);
    }
    void TearDown() override {
        // An event mask of 0 ends the watch, and it comes before the close so that the queue does
        // not go on watching a descriptor number the system may hand out again.
        queue.AsyncSelect(client, window, Message, 0);
        // Descriptors that were never opened, or that a test closed itself, are -1 and are
        // skipped.
        for (int fd : {client, peer, listener})
            if (fd >= 0)
                ::close(fd);
    }
    void Connect() {
        // Selected before connecting, so the watch is in place whenever the connection completes.
        queue.AsyncSelect(client, window, Message, msg::FD_CONNECT);
        const sockaddr_in address = Loopback(port);
        const int result = ::connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        // A non-blocking connect normally fails with EINPROGRESS; success at once is accepted too.
        ASSERT_TRUE(result == 0 || errno == EINPROGRESS);
        // Waits for a count of exactly 1, so target must hold no FD_CONNECT from an earlier
        // connection.
        ASSERT_TRUE(WaitUntil([&] { return target.Count(Message, msg::FD_CONNECT) == 1; }));
        // Bounds the wait to five seconds; accept alone would block the test for good if no
        // connection came.
        pollfd ready{listener, POLLIN, 0};
        ASSERT_EQ(::poll(&ready, 1, 5000), 1);
        peer = ::accept(listener, nullptr, nullptr);
    }
    // Sees only notifiers that are children of the queue object, directly or further down, and
    // counts those still switched on.
    int EnabledWriteNotifiers() const {
        int enabled = 0;
        for (auto* notifier : queue.findChildren<QSocketNotifier*>())
            if (notifier->type() == QSocketNotifier::Write && notifier->isEnabled())
                ++enabled;
        return enabled;
    }

    static constexpr std::uint32_t Message = msg::DataSocket;
    int listener = -1;
    int client = -1;
    int peer = -1;
    std::uint16_t port = 0;
};

TEST_F(QtSocketTest, ReadReadinessComesFromGlibWhereQtRunsOnIt) {
    if (!GlibReadWatch::Available())
        GTEST_SKIP() << "Qt runs on its own dispatcher";
    Connect();
    queue.AsyncSelect(client, window, Message, msg::FD_READ | msg::FD_CLOSE);
    // Where the GLib watch serves reads, no QSocketNotifier of type Read may exist under the
    // queue, yet the byte sent below must still be reported.
    for (auto* notifier : queue.findChildren<QSocketNotifier*>())
        EXPECT_NE(notifier->type(), QSocketNotifier::Read);
    ASSERT_EQ(::send(peer, "a", 1, 0), 1);
    EXPECT_TRUE(WaitUntil([&] { return target.Count(Message, msg::FD_READ) >= 1; }));
}

TEST_F(QtSocketTest, ConnectCompletionIsReportedOnceAndTheWriteNotifierGoesQuiet) {
    Connect();
    EXPECT_EQ(msg::SelectError(target.received.back().lParam), 0u);
    EXPECT_EQ(EnabledWriteNotifiers(), 0) << "a connected socket stays writable: left on, it spins";
    queue.AsyncSelect(client, window, Message, msg::FD_READ | msg::FD_WRITE | msg::FD_CLOSE);
    // A fresh connection has room to send, so FD_WRITE comes without any action of the peer, once,
    // after which the notifier must be off again.
    ASSERT_TRUE(WaitUntil([&] { return target.Count(Message, msg::FD_WRITE) == 1; }));
    EXPECT_EQ(EnabledWriteNotifiers(), 0);
    EXPECT_EQ(target.Count(Message, msg::FD_CONNECT), 1);
}

TEST_F(QtSocketTest, RefusedConnectCarriesTheError) {
    ::close(listener);
    // With the listener closed nobody accepts on that port, so the connect is refused. The -1
    // keeps TearDown from closing the descriptor a second time.
    listener = -1;
    queue.AsyncSelect(client, window, Message, msg::FD_CONNECT);
    const sockaddr_in address = Loopback(port);
    ::connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    ASSERT_TRUE(WaitUntil([&] { return target.Count(Message, msg::FD_CONNECT) == 1; }));
    EXPECT_EQ(msg::SelectError(target.received.back().lParam), static_cast<std::uint32_t>(ECONNREFUSED));
    EXPECT_EQ(EnabledWriteNotifiers(), 0);
}

TEST_F(QtSocketTest, ReadNoticesThenCloseWhenThePeerLeaves) {
    Connect();
    std::string got;
    // Takes one byte per notice, so "abc" needs three notices, and the close must wait until the
    // last byte has been read.
    target.onMessage = [&](std::uint32_t, std::uintptr_t, std::intptr_t lParam) {
        if (msg::SelectEvent(lParam) != msg::FD_READ)
            return;
        char byte; // one byte per notice: the rest must be reported again
        if (::recv(client, &byte, 1, 0) == 1)
            got += byte;
    };
    queue.AsyncSelect(client, window, Message, msg::FD_READ | msg::FD_CLOSE);
    ASSERT_EQ(::send(peer, "abc", 3, 0), 3);
    ::shutdown(peer, SHUT_WR);
    ASSERT_TRUE(WaitUntil([&] { return target.Count(Message, msg::FD_CLOSE) == 1; }));
    EXPECT_EQ(got, "abc");
    // Three bytes, three notices: the end of the stream must not show up as a fourth read.
    EXPECT_EQ(target.Count(Message, msg::FD_READ), 3);
    EXPECT_EQ(msg::SelectError(target.received.back().lParam), 0u);
}

TEST_F(QtSocketTest, ReadNoticeIsNotReenteredFromALoopInsideItsHandler) {
    Connect();
    int depth = 0;
    // Stays at 1 if no read notice arrives while another is being handled; a re-entered handler
    // would raise it to 2.
    int deepest = 0;
    std::string got;
    target.onMessage = [&](std::uint32_t, std::uintptr_t, std::intptr_t lParam) {
        if (msg::SelectEvent(lParam) != msg::FD_READ)
            return;
        ++depth;
        deepest = std::max(deepest, depth);
        // Only the first notice opens the nested loop; afterwards got holds data and the handler
        // just reads.
        if (got.empty()) {
            // A message box from the handler: a nested loop while the data still waits.
            RecordingTarget witness;
            const WindowHandle witnessWindow = queue.Register(witness);
            queue.SetTimer(witnessWindow, 1, 10);
            // Three witness ticks prove that the inner loop really ran while the bytes were still
            // unread.
            WaitUntil([&] { return witness.Count(msg::WM_TIMER) >= 3; });
            // The witness lives in this block only, so its window must go before the block ends,
            // or a later tick would reach a destroyed object.
            queue.Unregister(witnessWindow);
        }
        char bytes[8];
        const ssize_t count = ::recv(client, bytes, sizeof bytes, 0);
        if (count > 0)
            got.append(bytes, static_cast<std::size_t>(count));
        --depth;
    };
    queue.AsyncSelect(client, window, Message, msg::FD_READ | msg::FD_CLOSE);
    ASSERT_EQ(::send(peer, "abc", 3, 0), 3);
    ASSERT_TRUE(WaitUntil([&] { return got == "abc"; }));
    EXPECT_EQ(deepest, 1);
    // Once the handler has returned, new data is reported again.
    ASSERT_EQ(::send(peer, "de", 2, 0), 2);
    ASSERT_TRUE(WaitUntil([&] { return got == "abcde"; }));
}

// A transfer brings one read notice per frame; the idle handler (the enabling
// of every command) follows them at most once per interval, and the last of
// them still gets its pass. Anything else calls for it at once.
TEST_F(QtSocketTest, ReadNoticesCallForIdleAtMostOncePerInterval) {
    Connect();
    std::size_t reads = 0;
    std::size_t readsAtIdle = 0;
    int idleRuns = 0;
    target.onMessage = [&](std::uint32_t, std::uintptr_t, std::intptr_t lParam) {
        if (msg::SelectEvent(lParam) != msg::FD_READ)
            return;
        char bytes[16];
        // Reads until recv has nothing more to give, which ends the loop only because the client
        // is non-blocking.
        for (ssize_t got; (got = ::recv(client, bytes, sizeof bytes, 0)) > 0;)
            reads += static_cast<std::size_t>(got);
    };
    queue.SetIdleHandler([&] {
        ++idleRuns;
        // Remembers how far the reads had come at the latest idle pass, so the end of the test can
        // tell whether the last read was followed by one.
        readsAtIdle = reads;
    });
    queue.AsyncSelect(client, window, Message, msg::FD_READ | msg::FD_CLOSE);
    // Lets the pass that follows connecting happen first, so it is not counted against the reads.
    ASSERT_TRUE(WaitUntil([&] { return idleRuns > 0; }));

    constexpr std::size_t Frames = 200;
    const int before = idleRuns;
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t frame = 1; frame <= Frames; ++frame) {
        ASSERT_EQ(::send(peer, "x", 1, 0), 1);
        // Each byte is awaited before the next is sent, so they cannot merge into one notice and
        // the 200 bytes bring at least 200 of them.
        ASSERT_TRUE(WaitUntil([&] { return reads == frame; }));
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // Dividing the durations gives the number of intervals that fit into the elapsed time. If
    // three fitted, up to 5 passes would be allowed for the 200 notices; one pass per notice would
    // go far beyond that unless the run was very slow.
    EXPECT_LE(idleRuns - before, 2 + elapsed / QtMessageQueue::ReadIdleInterval)
        << "idle passes during " << Frames << " read notices";
    ASSERT_TRUE(WaitUntil([&] { return readsAtIdle == Frames; }))
        << "the last read is never followed by idle";

    // Taken after the last read had its pass, so the next increase belongs to the posted message.
    const int afterReads = idleRuns;
    queue.Post(window, msg::WM_USER, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return idleRuns > afterReads; }));
}

TEST_F(QtSocketTest, ResetIsReportedAsCloseWithTheError) {
    Connect();
    queue.AsyncSelect(client, window, Message, msg::FD_READ | msg::FD_CLOSE);
    // Lingering switched on with a time of zero makes close() send a reset instead of an orderly
    // end.
    const linger abortive{1, 0};
    ::setsockopt(peer, SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
    ::close(peer);
    // Already closed here, so TearDown must not close that number again.
    peer = -1;
    ASSERT_TRUE(WaitUntil([&] { return target.Count(Message, msg::FD_CLOSE) == 1; }));
    EXPECT_EQ(msg::SelectError(target.received.back().lParam), static_cast<std::uint32_t>(ECONNRESET));
}

// A reader that reports its reads is handed readiness without a look at the
// socket; the end its read meets is still one FD_CLOSE, and then quiet.
TEST_F(QtSocketTest, ReportedReadsMeetTheEndAsOneClose) {
    struct Case {
        const char* name;
        bool reset;
        std::uint32_t error;
    };
    // Runs the same exchange for both endings; an orderly end must give error 0, a reset
    // ECONNRESET.
    for (const Case& c : {Case{"orderly close", false, 0u}, Case{"reset", true, ECONNRESET}}) {
        SCOPED_TRACE(c.name);
        // Each turn gets fresh sockets by calling the fixture's own steps. TearDown leaves the old
        // numbers in place; SetUp replaces listener and client, but peer has to be reset by hand.
        TearDown();
        peer = -1;
        SetUp();
        // Connect() and the wait for FD_CLOSE both expect a count of exactly 1, which the previous
        // turn's notices would spoil.
        target.received.clear();
        Connect();
        std::string got;
        target.onMessage = [&](std::uint32_t, std::uintptr_t, std::intptr_t lParam) {
            if (msg::SelectEvent(lParam) != msg::FD_READ)
                return;
            char bytes[8];
            const ssize_t count = ::recv(client, bytes, sizeof bytes, 0);
            // A count of 0 reports the orderly end, a negative one a failure. errno is passed only
            // with a failure, since after a successful recv it may hold an old value.
            queue.NoteSocketRead(client, static_cast<long>(count), count < 0 ? errno : 0);
            if (count > 0)
                got.append(bytes, static_cast<std::size_t>(count));
        };
        queue.AsyncSelect(client, window, Message, msg::FD_READ | msg::FD_CLOSE);
        ASSERT_EQ(::send(peer, "abc", 3, 0), 3);
        // All data is read before the peer ends the connection, so the next thing a read can meet
        // is the end itself.
        ASSERT_TRUE(WaitUntil([&] { return got == "abc"; }));
        if (c.reset) {
            const linger abortive{1, 0};
            ::setsockopt(peer, SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
            ::close(peer);
            peer = -1;
        } else {
            ::shutdown(peer, SHUT_WR);
        }
        ASSERT_TRUE(WaitUntil([&] { return target.Count(Message, msg::FD_CLOSE) == 1; }));
        EXPECT_EQ(msg::SelectError(target.received.back().lParam), c.error);
        // Taken as a snapshot instead of a fixed number, because the read that meets the end may
        // itself have arrived as a read notice.
        const int reads = target.Count(Message, msg::FD_READ);
        RecordingTarget witness;
        const WindowHandle witnessWindow = queue.Register(witness);
        queue.SetTimer(witnessWindow, 1, 10);
        ASSERT_TRUE(WaitUntil([&] { return witness.Count(msg::WM_TIMER) >= 3; }));
        queue.Unregister(witnessWindow);
        EXPECT_EQ(target.Count(Message, msg::FD_READ), reads) << "read notices after the close";
        EXPECT_EQ(target.Count(Message, msg::FD_CLOSE), 1);
        // The callback refers to this turn's got, which is gone before the next turn connects and
        // delivers messages to the same target.
        target.onMessage = nullptr;
    }
}

TEST_F(QtSocketTest, DeselectedSocketsPostNothingMore) {
    Connect();
    // No callback reads the bytes, so the socket stays readable to the end, and a watch left on
    // would still have something to report.
    queue.AsyncSelect(client, window, Message, msg::FD_READ);
    ASSERT_EQ(::send(peer, "abc", 3, 0), 3);
    ASSERT_TRUE(WaitUntil([&] { return target.Count(Message, msg::FD_READ) == 1; }));
    queue.AsyncSelect(client, window, Message, 0);
    RecordingTarget witness;
    const WindowHandle witnessWindow = queue.Register(witness);
    queue.SetTimer(witnessWindow, 1, 10);
    ASSERT_TRUE(WaitUntil([&] { return witness.Count(msg::WM_TIMER) >= 3; }));
    // Still the single notice from before the mask was set to 0, although the loop has run on for
    // three witness ticks.
    EXPECT_EQ(target.Count(Message, msg::FD_READ), 1);
}

} // namespace
} // namespace vnt
