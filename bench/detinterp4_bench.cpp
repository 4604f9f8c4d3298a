// Determinants: det64s beside FLINT's nmod_mat_det and NTL's determinant of a mat_zz_p on random
// dense matrices, and the O(n^2) symmetric Toeplitz determinant (detBareissSymmetric) beside
// elimination on the same matrices, ours (tdet64s, column "elim") and the peers'. Every
// benchmark first checks that our determinant equals the peer's. Each timed call works on a fresh
// copy of the matrix, for every implementation alike.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "modp/libdetinterp4.h"
#include "support/loader.h"

#ifdef MODP_HAVE_FLINT
#include <flint/nmod_mat.h>
#endif
#ifdef MODP_HAVE_NTL
#include <NTL/mat_lzz_p.h>
#endif

namespace {

// Times determinant routines on matrices drawn from a seeded generator. register_all builds each
// matrix and computes our determinant during static initialisation, then registers lambdas that
// own copies of the data. The peers receive that determinant as a plain number and compare their
// own with it before their loops start. Symmetric Toeplitz matrices are kept as a vector t of n
// entries for our two routines and expanded to n by n for the peers.
const char* kLib = "libdetinterp4";

struct Prime {
    const char* label;
    uint64_t p;
};
const Prime kPrimes[] = {{"p31", 2147483647ULL}, {"p62", 4611686018427387847ULL}};
const int kDenseSizes[] = {16, 64, 128, 256, 512};
const int kToeplitzSizes[] = {16, 32, 64, 128, 256, 512, 1024};

// The same seed gives the same values, reduced to [0, p). Multiplying the seed by an odd constant
// is one-to-one mod 2^64, so different seeds start from different states.
std::vector<int64_t> random_residues(size_t count, uint64_t p, uint64_t seed) {
    std::vector<int64_t> v(count);
    uint64_t x = 88172645463325252ULL ^ (seed * 0x9E3779B97F4A7C15ULL);
    for (auto& e : v) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        e = static_cast<int64_t>(x % p);
    }
    return v;
}

std::vector<int64_t> toeplitz_matrix(const std::vector<int64_t>& t) {
    const int n = static_cast<int>(t.size());
    std::vector<int64_t> T(static_cast<size_t>(n) * n);
    MODP_BENCH_FN(kLib, filltoeplitz)(T.data(), t.data(), n);
    return T;
}

int64_t det_ours(const std::vector<int64_t>& A, int n, uint64_t p) {
    // det64s works in place, so it gets a copy and the caller's A stays usable for the peers.
    std::vector<int64_t> W = A;
    return MODP_BENCH_FN(kLib, det64s)(W.data(), n, static_cast<int64_t>(p));
}

void bench_det_ours(benchmark::State& st, std::vector<int64_t> A, int n, uint64_t p) {
    auto det = MODP_BENCH_FN(kLib, det64s);
    std::vector<int64_t> W(A.size());
    for (auto _ : st) {
        // W already has the right size, so the assignment copies without allocating. The copy is
        // timed but grows as n^2, against n^3 for elimination.
        W = A;
        benchmark::DoNotOptimize(det(W.data(), n, static_cast<int64_t>(p)));
    }
}

void bench_toeplitz_ours(benchmark::State& st, std::vector<int64_t> t, uint64_t p) {
    auto bareiss = MODP_BENCH_FN(kLib, detBareissSymmetric);
    for (auto _ : st)
        benchmark::DoNotOptimize(bareiss(t.data(), static_cast<int>(t.size()) - 1, static_cast<int64_t>(p)));
}

void bench_toeplitz_elim(benchmark::State& st, std::vector<int64_t> t, uint64_t p) {
    auto tdet = MODP_BENCH_FN(kLib, tdet64s);
    // Room for the full n by n matrix, allocated once so that the loop times no allocation.
    std::vector<int64_t> W(t.size() * t.size());
    for (auto _ : st)
        benchmark::DoNotOptimize(
            tdet(t.data(), static_cast<int>(t.size()), static_cast<int64_t>(p), W.data()));
}

#ifdef MODP_HAVE_FLINT
void bench_det_flint(benchmark::State& st, std::vector<int64_t> A, int n, uint64_t p, int64_t ours) {
    nmod_mat_t M, W;
    nmod_mat_init(M, n, n, p);
    nmod_mat_init(W, n, n, p);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            nmod_mat_entry(M, r, c) = static_cast<mp_limb_t>(A[static_cast<size_t>(r) * n + c]);
    // _nmod_mat_det eliminates in place and destroys its argument, so M keeps the original and W
    // is refilled here and before each timed call. Using this form avoids the extra internal copy
    // of nmod_mat_det.
    nmod_mat_set(W, M);
    if (_nmod_mat_det(W) != static_cast<mp_limb_t>(ours))
        modp::bench::mismatch("det64s against nmod_mat_det");
    for (auto _ : st) {
        nmod_mat_set(W, M);
        benchmark::DoNotOptimize(_nmod_mat_det(W));
    }
    nmod_mat_clear(W);
    nmod_mat_clear(M);
}
#endif

#ifdef MODP_HAVE_NTL
void bench_det_ntl(benchmark::State& st, std::vector<int64_t> A, int n, uint64_t p, int64_t ours) {
    // Has to come before init, which accepts only moduli under this bound; the p62 prime is
    // therefore skipped.
    if (p >= static_cast<uint64_t>(NTL_SP_BOUND)) {
        st.SkipWithError("NTL single-precision moduli stop below NTL_SP_BOUND");
        return;
    }
    // Sets NTL's global modulus, which must be in place before M is filled. It stays set after the
    // function returns, so each run sets its own.
    NTL::zz_p::init(static_cast<long>(p));
    NTL::mat_zz_p M;
    M.SetDims(n, n);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            M[r][c] = NTL::to_zz_p(static_cast<long>(A[static_cast<size_t>(r) * n + c]));
    if (NTL::rep(NTL::determinant(M)) != ours) modp::bench::mismatch("det64s against NTL determinant");
    NTL::mat_zz_p W;
    for (auto _ : st) {
        W = M;  // determinant reads its argument only; the copy keeps the work equal to ours
        benchmark::DoNotOptimize(NTL::rep(NTL::determinant(W)));
    }
}
#endif

void register_peers(const std::string& op, const std::string& suffix, const std::vector<int64_t>& A, int n,
                    uint64_t p, int64_t ours) {
#ifdef MODP_HAVE_FLINT
    // The lambda runs after registration has finished, so it owns a copy of A. For n = 1024 that
    // is 8 MiB per registered peer.
    benchmark::RegisterBenchmark((op + "/flint" + suffix).c_str(), [A, n, p, ours](benchmark::State& s) {
        bench_det_flint(s, A, n, p, ours);
    })->Unit(benchmark::kMicrosecond);
#endif
#ifdef MODP_HAVE_NTL
    benchmark::RegisterBenchmark((op + "/ntl" + suffix).c_str(), [A, n, p, ours](benchmark::State& s) {
        bench_det_ntl(s, A, n, p, ours);
    })->Unit(benchmark::kMicrosecond);
#endif
    (void)op, (void)suffix, (void)A, (void)n, (void)p, (void)ours;
}

int register_all() {
    for (const auto& pr : kPrimes) {
        const uint64_t p = pr.p;
        for (int n : kDenseSizes) {
            const std::string suffix = std::string("/") + pr.label + "/" + std::to_string(n);
            auto A = random_residues(static_cast<size_t>(n) * n, p, n);
            // Computed once per matrix at start-up, outside any timing, even for benchmarks that
            // are filtered out.
            const int64_t ours = det_ours(A, n, p);
            benchmark::RegisterBenchmark(("det64s/ours" + suffix).c_str(), [A, n, p](benchmark::State& s) {
                bench_det_ours(s, A, n, p);
            })->Unit(benchmark::kMicrosecond);
            register_peers("det64s", suffix, A, n, p, ours);
        }
        for (int n : kToeplitzSizes) {
            const std::string suffix = std::string("/") + pr.label + "/" + std::to_string(n);
            // The offset of 1000 keeps these seeds apart from the dense ones, which go up to 512.
            auto t = random_residues(n, p, 1000 + n);
            // t[0] fills the whole diagonal, so the benchmark covers only matrices with a non-zero
            // diagonal.
            if (t[0] == 0) t[0] = 1;
            const auto T = toeplitz_matrix(t);
            const int64_t ours =
                MODP_BENCH_FN(kLib, detBareissSymmetric)(t.data(), n - 1, static_cast<int64_t>(p));
            // Cross-checks the O(n^2) result against det64s on the expanded matrix before anything
            // is registered for this size, so the peers are compared with a value that two of our
            // routines agree on.
            if (ours != det_ours(T, n, p)) modp::bench::mismatch("detBareissSymmetric against tdet64s");
            benchmark::RegisterBenchmark(("toeplitzdet/ours" + suffix).c_str(), [t, p](benchmark::State& s) {
                bench_toeplitz_ours(s, t, p);
            })->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(("toeplitzdet/elim" + suffix).c_str(), [t, p](benchmark::State& s) {
                bench_toeplitz_elim(s, t, p);
            })->Unit(benchmark::kMicrosecond);
            register_peers("toeplitzdet", suffix, T, n, p, ours);
        }
    }
    modp::bench::note_missing_peers();
    return 0;
}
const int registered = register_all();

}  // namespace

BENCHMARK_MAIN();
