/*
 * Passes work from the loop thread to worker threads and its completion back. Submit queues a
 * task, Run executes it and moves its completion to m_done, and a write to the eventfd wakes the
 * loop, which calls DeliverFinished. One mutex guards both queues and the stop flag.
 */
#include "core/HashWorkers.h"

#include <algorithm>
#include <cstdint>
#include <sys/eventfd.h>
#include <unistd.h>

namespace vntd {

HashWorkers::HashWorkers(unsigned threads) : m_wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    for (unsigned i = 0; i < std::max(threads, 1u); ++i)
        m_threads.emplace_back([this] { Run(); });
}

// Work still queued is dropped and undelivered completions do not run; work already started is
// waited for.
HashWorkers::~HashWorkers() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_waiting.clear();
    }
    m_ready.notify_all();
    for (auto& thread : m_threads)
        thread.join();
}

void HashWorkers::Submit(std::function<void()> work, std::function<void()> finished) {
    {
        std::lock_guard lock(m_mutex);
        m_waiting.push_back({std::move(work), std::move(finished)});
    }
    ++m_outstanding;
    m_ready.notify_one();
}

void HashWorkers::Run() {
    for (;;) {
        Task task;
        {
            std::unique_lock lock(m_mutex);
            m_ready.wait(lock, [this] { return m_stopping || !m_waiting.empty(); });
            if (m_stopping)
                return;
            task = std::move(m_waiting.front());
            m_waiting.pop_front();
        }
        // Runs without the lock, so other workers and Submit can proceed meanwhile.
        task.work();
        {
            std::lock_guard lock(m_mutex);
            m_done.push_back(std::move(task.finished));
        }
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(m_wake.Get(), &one, sizeof one);
    }
}

std::size_t HashWorkers::DeliverFinished() {
    std::uint64_t count = 0;
    // Clears the wake counter before taking the list: a completion added after the swap writes
    // again and leaves the descriptor readable.
    [[maybe_unused]] const ssize_t read = ::read(m_wake.Get(), &count, sizeof count);
    std::vector<std::function<void()>> done;
    {
        std::lock_guard lock(m_mutex);
        done.swap(m_done);
    }
    m_outstanding -= done.size();
    for (auto& finished : done)
        finished();
    return done.size();
}

} // namespace vntd
