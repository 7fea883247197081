#pragma once

#include "core/Socket.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vntd {

// A few threads for the slow, self-contained work of a certification (the
// password hash), so the poll loop never waits for it. Work runs on a worker
// and must touch nothing the loop owns; its completion runs back on the loop
// thread, in DeliverFinished, which the loop calls when WakeFd is readable.
class HashWorkers {
public:
    explicit HashWorkers(unsigned threads);
    ~HashWorkers();
    HashWorkers(const HashWorkers&) = delete;
    HashWorkers& operator=(const HashWorkers&) = delete;

    void Submit(std::function<void()> work, std::function<void()> finished);
    // Readable while completions wait for DeliverFinished.
    int WakeFd() const { return m_wake.Get(); }
    // On the loop thread: runs the completions of the work done so far.
    std::size_t DeliverFinished();
    // Work submitted whose completion has not been delivered yet.
    std::size_t Outstanding() const { return m_outstanding; }
    unsigned Threads() const { return static_cast<unsigned>(m_threads.size()); }

private:
    struct Task {
        std::function<void()> work;
        std::function<void()> finished;
    };
    void Run();

    UniqueFd m_wake;
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<Task> m_waiting;
    std::vector<std::function<void()>> m_done;
    bool m_stopping = false;
    std::size_t m_outstanding = 0; // loop thread only
    std::vector<std::thread> m_threads;
};

} // namespace vntd
