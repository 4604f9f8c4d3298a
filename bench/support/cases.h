// What the benchmarks that compare results with a peer share: reproducible inputs, and the body
// that checks every case against ours before it times the peer cycling through the cases.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>

#include "support/loader.h"

namespace modp::bench {

// xorshift64, seeded per case, so that every implementation sees the same inputs.
struct Xorshift {
    uint64_t x;
    int64_t below(int64_t p) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        return static_cast<int64_t>(x % static_cast<uint64_t>(p));
    }
};

// A peer's benchmark body over n cases: run(k) computes case k with the peer, and agrees(k) says
// whether what that call left equals our result for case k; the first case that does not stops
// the program, naming name(k). Then the calls are timed, cycling through the cases, so that no
// implementation is timed on inputs its branch predictor has learnt.
template <class Run, class Agrees, class Name>
void check_then_time(benchmark::State& st, size_t n, Run run, Agrees agrees, Name name) {
    for (size_t k = 0; k < n; ++k) {
        run(k);
        if (!agrees(k)) mismatch(name(k));
    }
    size_t k = 0;
    for (auto _ : st) {
        run(k);
        k = k + 1 == n ? 0 : k + 1;
        benchmark::ClobberMemory();
    }
}

}  // namespace modp::bench
