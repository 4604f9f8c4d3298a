// Work split over threads for the black-box values: the values at the powers of the point are
// independent, so thread j of P computes those at the powers k = j (mod P).
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace modp_host_tool {

// The number of cores this process may run on (its CPU affinity), at least 1.
int available_cores();

// Runs body(0), ..., body(threads - 1) at once, body(0) on the calling thread, and returns when
// all have ended; the first exception any of them threw is thrown again here.
void run_parallel(int threads, const std::function<void(int)>& body);

// The same with threads started once, at the first run(), and kept waiting between calls, for
// work that comes in many small rounds (the search grows the values a few hundred at a time).
class ThreadPool {
public:
    explicit ThreadPool(int threads);
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    int size() const { return size_; }
    // body(j) for j = 0 .. size() - 1: j = 0 on the calling thread, the others on the workers
    // (or here too, for any worker the system would not start).
    void run(const std::function<void(int)>& body);

private:
    void start();
    void work(int j);

    int size_;
    bool started_ = false;
    std::mutex m_;
    std::condition_variable start_, done_;
    const std::function<void(int)>* body_ = nullptr;
    uint64_t round_ = 0;
    int pending_ = 0;
    bool stop_ = false;
    std::exception_ptr error_;
    std::vector<std::thread> workers_;
};

// Appends count values to `values` on P = min(lanes, pool.size()) lanes: lane j computes the
// entries k = j (mod P) in increasing k, each by one call value(j, k).
void fill_by_lanes(ThreadPool& pool, int lanes, std::vector<int64_t>& values, size_t count,
                   const std::function<int64_t(int lane, size_t k)>& value);

}  // namespace modp_host_tool
