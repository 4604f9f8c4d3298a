/*
 * Runs the numbered parts of a job on several threads, either started for a single call or kept in
 * a pool for many rounds. The calling thread takes part 0 and the parts whose threads could not be
 * started, then waits for the rest and rethrows one stored exception. In the pool, m_ guards the
 * round number, the body pointer, the pending count and the error; a new round number releases the
 * workers, and the last one to finish wakes run().
 */
#include "parallel.h"

#include <sched.h>

#include <algorithm>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace modp_host_tool {

int available_cores() {
    cpu_set_t set;
    // Counts the cores this process may use, which can be fewer than the machine has.
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        int n = CPU_COUNT(&set);
        if (n > 0) return n;
    }
    unsigned h = std::thread::hardware_concurrency();
    return h > 0 ? static_cast<int>(h) : 1;
}

void run_parallel(int threads, const std::function<void(int)>& body) {
    if (threads <= 1) {
        body(0);
        return;
    }
    std::exception_ptr first;
    std::mutex m;
    // An exception leaving a thread's function would end the process, so the first one is kept for
    // the caller.
    auto guarded = [&](int j) {
        try {
            body(j);
        } catch (...) {
            std::lock_guard<std::mutex> lock(m);
            if (!first) first = std::current_exception();
        }
    };
    std::vector<std::thread> pool;
    pool.reserve(static_cast<size_t>(threads - 1));
    int started = 1;
    try {
        // If part 2 of 4 cannot start, started stays 2 and the caller runs parts 0, 2 and 3.
        for (; started < threads; ++started) pool.emplace_back(guarded, started);
    } catch (const std::system_error&) {
        // No more threads to be had: the calling thread takes the parts that did not start.
    }
    guarded(0);
    for (int j = started; j < threads; ++j) guarded(j);
    for (auto& t : pool) t.join();
    if (first) std::rethrow_exception(first);
}

ThreadPool::ThreadPool(int threads) : size_(threads < 1 ? 1 : threads) {}

void ThreadPool::start() {
    started_ = true;
    try {
        for (int j = 1; j < size_; ++j) workers_.emplace_back(&ThreadPool::work, this, j);
    } catch (const std::system_error&) {
        // Fewer workers: run() gives the calling thread the parts of those that did not start.
    }
}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard<std::mutex> lock(m_);
        // Set under the lock so that a worker about to sleep cannot miss it.
        stop_ = true;
    }
    start_.notify_all();
    for (auto& t : workers_) t.join();
}

void ThreadPool::work(int j) {
    uint64_t seen = 0;
    for (;;) {
        const std::function<void(int)>* body;
        {
            std::unique_lock<std::mutex> lock(m_);
            // Comparing rounds keeps a worker from running one body twice or acting on a spurious
            // wake-up.
            start_.wait(lock, [&] { return stop_ || round_ != seen; });
            if (stop_) return;
            seen = round_;
            body = body_;
        }
        std::exception_ptr err;
        try {
            (*body)(j);
        } catch (...) {
            err = std::current_exception();
        }
        std::lock_guard<std::mutex> lock(m_);
        if (err && !error_) error_ = err;
        if (--pending_ == 0) done_.notify_one();
    }
}

void ThreadPool::run(const std::function<void(int)>& body) {
    if (!started_) start();
    const int started = static_cast<int>(workers_.size());
    {
        std::lock_guard<std::mutex> lock(m_);
        // Only the address is stored; it stays valid because run() waits for pending_ to reach 0
        // before it returns or throws.
        body_ = &body;
        pending_ = started;
        error_ = nullptr;
        ++round_;
    }
    start_.notify_all();
    std::exception_ptr err;
    try {
        body(0);
        for (int j = started + 1; j < size_; ++j) body(j);
    } catch (...) {
        err = std::current_exception();
    }
    std::unique_lock<std::mutex> lock(m_);
    done_.wait(lock, [&] { return pending_ == 0; });
    if (!err) err = error_;
    if (err) std::rethrow_exception(err);
}

void fill_by_lanes(ThreadPool& pool, int lanes, std::vector<int64_t>& values, size_t count,
                   const std::function<int64_t(int lane, size_t k)>& value) {
    const size_t k0 = values.size(), end = k0 + count;
    const size_t P = static_cast<size_t>(std::max(1, std::min(lanes, pool.size())));
    // Resized before the round starts, so the lanes write to separate elements of a vector that no
    // longer moves.
    values.resize(end);
    // With k0 = 5 and P = 3, lanes 0, 1 and 2 start at k = 6, 7 and 5, and each then steps by 3.
    pool.run([&](int j) {
        if (static_cast<size_t>(j) >= P) return;
        // The first power k = j (mod P) not yet computed is at least k0.
        for (size_t k = k0 + (static_cast<size_t>(j) + P - k0 % P) % P; k < end; k += P)
            values[k] = value(j, k);
    });
}

}  // namespace modp_host_tool
