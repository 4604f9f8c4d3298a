// The arithmetic core: a product reduced by the precomputed reciprocal (mulrec64) and by the
// hardware division (mul64s), and the modular inverse, beside the peers' single-word
// routines. Each batch is 1024 dependent operations, so latency is what is measured.
#include <benchmark/benchmark.h>

#include <vector>

#include "modp/libhensel2.h"
#include "support/loader.h"

#ifdef MODP_HAVE_FLINT
#include <flint/ulong_extras.h>
#endif
#ifdef MODP_HAVE_NTL
#include <NTL/lzz_p.h>
#endif

namespace {

// Times modular products and inverses on one fixed input stream per prime. Benchmarks are
// registered during static initialisation, before main runs them, and each body loads its
// functions and builds its inputs ahead of the timed loop. One timed iteration covers a whole
// batch, so a reported time is divided by 1024 for the cost of one operation: 2048 ns means 2 ns
// each.
constexpr int kBatch = 1024;
const char* kLib = "libhensel2";

struct Prime {
    const char* label;
    uint64_t p;
};
// The moduli are 2^31 - 1 and 2^62 - 57, one small and one near the top of the signed 64-bit range
// the inverse takes.
const Prime kPrimes[] = {{"p31", 2147483647ULL}, {"p62", 4611686018427387847ULL}};

// A xorshift generator with a fixed seed, so every implementation sees the same values for a given
// p. It needs p of at least 2, as p - 1 is a divisor.
std::vector<uint64_t> inputs(uint64_t p) {
    std::vector<uint64_t> v(kBatch);
    uint64_t x = 88172645463325252ULL;
    for (auto& e : v) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        // Maps x into 1..p-1, never 0: with p = 7 the remainder is 0..5 and e is 1..6. Zero has no
        // inverse and would hold a running product at 0.
        e = 1 + x % (p - 1);
    }
    return v;
}

void mulmod_ours(benchmark::State& st, uint64_t p) {
    auto rec = MODP_BENCH_FN(kLib, recip1);
    auto mulrec = MODP_BENCH_FN(kLib, mulrec64);
    auto v = inputs(p);
    // The reciprocal depends only on p, so it is computed once here and its cost stays out of the
    // timing.
    reciprocal64 R = rec(p);
    for (auto _ : st) {
        uint64_t acc = 1;
        // Each product takes the previous result as an operand, so a call cannot start before the
        // last one has finished.
        for (uint64_t b : v) acc = mulrec(acc, b, R);
        benchmark::DoNotOptimize(acc);
    }
}

void mulmod_hw(benchmark::State& st, uint64_t p) {
    auto mul = MODP_BENCH_FN(kLib, mul64s);
    auto v = inputs(p);
    for (auto _ : st) {
        uint64_t acc = 1;
        for (uint64_t b : v) acc = mul(acc, b, p);
        benchmark::DoNotOptimize(acc);
    }
}

void inverse_ours(benchmark::State& st, uint64_t p) {
    auto inv = MODP_BENCH_FN(kLib, modinv64s);
    auto v = inputs(p);
    for (auto _ : st) {
        int64_t acc = 0;
        for (uint64_t b : v) acc += inv(static_cast<int64_t>(b), static_cast<int64_t>(p));
        benchmark::DoNotOptimize(acc);
    }
}

#ifdef MODP_HAVE_FLINT
void mulmod_flint(benchmark::State& st, uint64_t p) {
    auto v = inputs(p);
    ulong pinv = n_preinvert_limb(p);
    auto mulrec = MODP_BENCH_FN(kLib, mulrec64);
    auto rec = MODP_BENCH_FN(kLib, recip1);
    // One product is compared with ours before any timing starts.
    if (n_mulmod2_preinv(v[0], v[1], p, pinv) != mulrec(v[0], v[1], rec(p))) modp::bench::mismatch("mulmod");
    for (auto _ : st) {
        ulong acc = 1;
        for (uint64_t b : v) acc = n_mulmod2_preinv(acc, b, p, pinv);
        benchmark::DoNotOptimize(acc);
    }
}
void inverse_flint(benchmark::State& st, uint64_t p) {
    auto v = inputs(p);
    auto inv = MODP_BENCH_FN(kLib, modinv64s);
    // All 1024 inverses are compared with ours ahead of the timed loop.
    for (uint64_t b : v)
        if (n_invmod(b, p) != static_cast<ulong>(inv(b, p))) modp::bench::mismatch("modinv");
    for (auto _ : st) {
        ulong acc = 0;
        for (uint64_t b : v) acc += n_invmod(b, p);
        benchmark::DoNotOptimize(acc);
    }
}
#endif

#ifdef MODP_HAVE_NTL
void mulmod_ntl(benchmark::State& st, uint64_t p) {
    // PrepMulMod needs a modulus below this bound, so p62 is reported as skipped; the return keeps
    // it from reaching the NTL calls.
    if (p >= static_cast<uint64_t>(NTL_SP_BOUND)) {
        st.SkipWithError("NTL single-precision moduli stop below 2^60");
        return;
    }
    auto v = inputs(p);
    NTL::mulmod_t pinv = NTL::PrepMulMod(static_cast<long>(p));
    for (auto _ : st) {
        long acc = 1;
        for (uint64_t b : v) acc = NTL::MulMod(acc, static_cast<long>(b), static_cast<long>(p), pinv);
        benchmark::DoNotOptimize(acc);
    }
}
void inverse_ntl(benchmark::State& st, uint64_t p) {
    if (p >= static_cast<uint64_t>(NTL_SP_BOUND)) {
        st.SkipWithError("NTL single-precision moduli stop below 2^60");
        return;
    }
    auto v = inputs(p);
    for (auto _ : st) {
        long acc = 0;
        for (uint64_t b : v) acc += NTL::InvMod(static_cast<long>(b), static_cast<long>(p));
        benchmark::DoNotOptimize(acc);
    }
}
#endif

// Names follow operation/implementation/prime/batch, such as mulmod/ours/p31/1024. The lambdas run
// after this function has returned, so they capture p by value.
int register_all() {
    for (const auto& pr : kPrimes) {
        std::string suffix = std::string("/") + pr.label + "/" + std::to_string(kBatch);
        uint64_t p = pr.p;
        benchmark::RegisterBenchmark(("mulmod/ours" + suffix).c_str(),
                                     [p](benchmark::State& s) { mulmod_ours(s, p); });
        benchmark::RegisterBenchmark(("mulmod/hwdiv" + suffix).c_str(),
                                     [p](benchmark::State& s) { mulmod_hw(s, p); });
        benchmark::RegisterBenchmark(("modinv/ours" + suffix).c_str(),
                                     [p](benchmark::State& s) { inverse_ours(s, p); });
#ifdef MODP_HAVE_FLINT
        benchmark::RegisterBenchmark(("mulmod/flint" + suffix).c_str(),
                                     [p](benchmark::State& s) { mulmod_flint(s, p); });
        benchmark::RegisterBenchmark(("modinv/flint" + suffix).c_str(),
                                     [p](benchmark::State& s) { inverse_flint(s, p); });
#endif
#ifdef MODP_HAVE_NTL
        benchmark::RegisterBenchmark(("mulmod/ntl" + suffix).c_str(),
                                     [p](benchmark::State& s) { mulmod_ntl(s, p); });
        benchmark::RegisterBenchmark(("modinv/ntl" + suffix).c_str(),
                                     [p](benchmark::State& s) { inverse_ntl(s, p); });
#endif
    }
    modp::bench::note_missing_peers();
    return 0;
}
// Exists for its initialiser, which registers everything before the main from BENCHMARK_MAIN
// starts.
const int registered = register_all();

}  // namespace

BENCHMARK_MAIN();
