// Sparse interpolation: Berlekamp-Massey on 2t terms of a t-term sequence, the roots of a product
// of d distinct linear factors, and the transposed Vandermonde solve, beside FLINT and NTL in the
// same run. Each benchmark first checks that our result is the peer's. polroots64s prints its
// progress: standard output goes to /dev/null while it is timed.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "modp/libhensel2.h"
#include "modp/libvsolve4.h"
#include "support/loader.h"

#ifdef MODP_HAVE_FLINT
#include <flint/n_poly.h>
#include <flint/nmod_poly.h>
#endif
#ifdef MODP_HAVE_NTL
#include <NTL/lzz_pX.h>
#include <NTL/lzz_pXFactoring.h>
#endif

namespace {

const char* kLib = "libhensel2";
const char* kVs = "libvsolve4";

struct Prime {
    const char* label;
    int64_t p;
};
// The moduli are 2^31 - 1 and 2^62 - 57. Products of two residues reach about 124 bits for the
// second, which is why the helpers below multiply in u128.
const Prime kPrimes[] = {{"p31", 2147483647LL}, {"p62", 4611686018427387847LL}};
const int kSizes[] = {16, 64, 256, 1024};
// The solver crosses from the classical chains to the trees in this range.
const int kVsSizes[] = {16, 32, 48, 64, 96, 128, 192, 256, 384, 512, 1024, 2048, 4096};

using u128 = unsigned __int128;

struct Xorshift {
    uint64_t x = 88172645463325252ULL;
    // The commas chain the three shifts, and the last value of x is returned. A zero state would
    // stay zero for good, so the seed after salting has to be non-zero.
    uint64_t next() { return x ^= x << 13, x ^= x >> 7, x ^= x << 17; }
};

// n distinct non-zero residues.
std::vector<int64_t> distinct(int n, int64_t p, uint64_t salt) {
    Xorshift r;
    // Equal salts repeat the stream, so roots_ours, roots_flint and roots_ntl, all with salt 3,
    // factor the same polynomial.
    r.x ^= salt;
    std::vector<int64_t> v;
    while (static_cast<int>(v.size()) < n) {
        // The remainder lies in 0..p-2, so x lies in 1..p-1 and is never zero. The loop can end
        // only if n is at most p - 1.
        int64_t x = 1 + static_cast<int64_t>(r.next() % static_cast<uint64_t>(p - 1));
        if (std::find(v.begin(), v.end(), x) == v.end()) v.push_back(x);
    }
    return v;
}

// a_i = sum_k c_k m_k^i, i < 2t.
std::vector<int64_t> sparse_sequence(int t, int64_t p) {
    // Distinct m and non-zero c make the shortest recurrence exactly t long, which is what the
    // degree check in bm_ours relies on.
    auto m = distinct(t, p, 1), c = distinct(t, p, 2);
    std::vector<int64_t> a(2 * t, 0);
    for (int i = 0; i < 2 * t; ++i)
        for (int k = 0; k < t; ++k) {
            a[i] = static_cast<int64_t>((static_cast<u128>(a[i]) + c[k]) % static_cast<u128>(p));
            // After step i, c[k] holds c_k m_k^(i+1), so no power is computed afresh. With t = 1,
            // m = 3, c = 2, p = 7 the terms are 2 and then 6.
            c[k] = static_cast<int64_t>(static_cast<u128>(c[k]) * m[k] % static_cast<u128>(p));
        }
    return a;
}

// prod (z - r_i), monic.
std::vector<int64_t> product_of_roots(const std::vector<int64_t>& r, int64_t p) {
    std::vector<int64_t> f{1};
    for (int64_t x : r) {
        // Multiplying by z - x shifts f up one place and adds f times p - x, the residue of -x, so
        // nothing goes negative. Coefficients run from the constant term up: roots 2 and 3 mod 7
        // give {5, 1} and then {6, 2, 1}.
        std::vector<int64_t> g(f.size() + 1, 0);
        for (size_t i = 0; i < f.size(); ++i) {
            g[i + 1] = static_cast<int64_t>((static_cast<u128>(g[i + 1]) + f[i]) % p);
            g[i] = static_cast<int64_t>((static_cast<u128>(g[i]) + static_cast<u128>(f[i]) * (p - x)) % p);
        }
        f = g;
    }
    return f;
}

std::vector<int64_t> bm_ours_once(const std::vector<int64_t>& a, int64_t p) {
    auto bm = MODP_BENCH_FN(kLib, BerlekampMassey64s);
    const int n = static_cast<int>(a.size());
    std::vector<int64_t> L(n / 2 + 1), W(3 * n + 3);
    int d = bm(a.data(), n, L.data(), W.data(), p);
    L.resize(d + 1);
    return L;
}

void bm_ours(benchmark::State& st, int64_t p, int t) {
    auto bm = MODP_BENCH_FN(kLib, BerlekampMassey64s);
    auto a = sparse_sequence(t, p);
    const int n = 2 * t;
    // Only the length is checked here; the coefficients are compared in the peers' benchmarks.
    if (static_cast<int>(bm_ours_once(a, p).size()) != t + 1)
        modp::bench::mismatch("BerlekampMassey64s degree");
    std::vector<int64_t> L(n / 2 + 1), W(3 * n + 3);
    for (auto _ : st) benchmark::DoNotOptimize(bm(a.data(), n, L.data(), W.data(), p));
}

using modp::bench::Quiet;

std::vector<int64_t> roots_ours_once(const std::vector<int64_t>& f, int64_t p) {
    auto roots = MODP_BENCH_FN(kLib, polroots64s);
    const int d = static_cast<int>(f.size()) - 1;
    std::vector<int64_t> F = f, R(d), W(3 * d);
    int count;
    {
        Quiet q;
        count = roots(F.data(), d, R.data(), W.data(), p);
    }
    R.resize(count);
    std::sort(R.begin(), R.end());
    return R;
}

void roots_ours(benchmark::State& st, int64_t p, int d) {
    auto roots = MODP_BENCH_FN(kLib, polroots64s);
    auto r = distinct(d, p, 3);
    auto f = product_of_roots(r, p);
    std::sort(r.begin(), r.end());
    if (roots_ours_once(f, p) != r) modp::bench::mismatch("polroots64s");
    std::vector<int64_t> F(d + 1), R(d), W(3 * d);
    // One redirection spans the whole loop, so its system calls stay out of the timing. It starts
    // after the check, whose own Quiet has already ended, and output comes back when the function
    // returns.
    Quiet q;
    for (auto _ : st) {
        // F is refilled before each call, since the previous one may have changed it; this copy of
        // d + 1 words is part of the measured time.
        std::copy(f.begin(), f.end(), F.begin());
        benchmark::DoNotOptimize(roots(F.data(), d, R.data(), W.data(), p));
    }
}

struct VsProblem {
    std::vector<int64_t> v, c, b;
};

// b_i = sum_j c_j v_j^(i + k).
VsProblem vs_problem(int n, int64_t p, int k) {
    // Distinct non-zero nodes make the system nonsingular, so c is its only solution and results
    // can be compared exactly.
    VsProblem s{distinct(n, p, 4), distinct(n, p, 5), std::vector<int64_t>(n, 0)};
    for (int j = 0; j < n; ++j) {
        u128 pw = 1;
        for (int e = 0; e < k; ++e) pw = pw * s.v[j] % p;
        for (int i = 0; i < n; ++i) {
            // Here pw is v_j^(i+k) and stays below p, so the product plus s.b[i] fits u128. With p
            // = 7, v_j = 3, c_j = 2, k = 1 this column contributes 6 and then 4.
            s.b[i] = static_cast<int64_t>((s.b[i] + pw * s.c[j]) % p);
            pw = pw * s.v[j] % p;
        }
    }
    return s;
}

void vs_ours(benchmark::State& st, int64_t p, int n) {
    auto solve = MODP_BENCH_FN(kVs, VandermondeSolve64s);
    auto s = vs_problem(n, p, 1);
    std::vector<int64_t> c(n), M(n + 1), Q(n + 1);
    // The argument 1 is the offset k given to vs_problem; the two must agree, or the solution
    // would differ from s.c.
    solve(s.v.data(), s.b.data(), n, c.data(), M.data(), Q.data(), 1, p);
    if (c != s.c) modp::bench::mismatch("VandermondeSolve64s");
    for (auto _ : st) {
        solve(s.v.data(), s.b.data(), n, c.data(), M.data(), Q.data(), 1, p);
        benchmark::DoNotOptimize(c.data());
    }
}

#ifdef MODP_HAVE_FLINT
void bm_flint(benchmark::State& st, int64_t p, int t) {
    auto a = sparse_sequence(t, p);
    std::vector<mp_limb_t> au(a.begin(), a.end());
    nmod_berlekamp_massey_t B;
    nmod_berlekamp_massey_init(B, static_cast<mp_limb_t>(p));
    nmod_berlekamp_massey_add_points(B, au.data(), 2 * t);
    // Adding points only queues the terms; reduce is what runs the algorithm over them.
    nmod_berlekamp_massey_reduce(B);
    const nmod_poly_struct* V = nmod_berlekamp_massey_V_poly(B);
    nmod_poly_t monic;
    nmod_poly_init(monic, static_cast<mp_limb_t>(p));
    // The polynomial is fixed only up to a constant factor, so it is made monic before it is
    // compared with ours.
    nmod_poly_make_monic(monic, V);
    auto ours = bm_ours_once(a, p);
    if (nmod_poly_length(monic) != static_cast<slong>(ours.size()))
        modp::bench::mismatch("nmod_berlekamp_massey degree");
    for (size_t i = 0; i < ours.size(); ++i)
        if (nmod_poly_get_coeff_ui(monic, i) != static_cast<mp_limb_t>(ours[i]))
            modp::bench::mismatch("nmod_berlekamp_massey");
    nmod_poly_clear(monic);
    for (auto _ : st) {
        // Starting over empties B but keeps the modulus; without it each pass would append the
        // same 2t points to those already there.
        nmod_berlekamp_massey_start_over(B);
        nmod_berlekamp_massey_add_points(B, au.data(), 2 * t);
        nmod_berlekamp_massey_reduce(B);
        benchmark::DoNotOptimize(nmod_berlekamp_massey_V_poly(B));
    }
    nmod_berlekamp_massey_clear(B);
}

void roots_flint(benchmark::State& st, int64_t p, int d) {
    auto r = distinct(d, p, 3);
    auto f = product_of_roots(r, p);
    nmod_poly_t P;
    nmod_poly_init(P, static_cast<mp_limb_t>(p));
    for (int i = 0; i <= d; ++i) nmod_poly_set_coeff_ui(P, i, static_cast<mp_limb_t>(f[i]));
    std::vector<mp_limb_t> R(d);
    if (!nmod_poly_find_distinct_nonzero_roots(R.data(), P)) modp::bench::mismatch("flint: no split");
    std::vector<int64_t> got(R.begin(), R.end());
    std::sort(got.begin(), got.end());
    if (got != roots_ours_once(f, p)) modp::bench::mismatch("nmod_poly_find_distinct_nonzero_roots");
    for (auto _ : st) benchmark::DoNotOptimize(nmod_poly_find_distinct_nonzero_roots(R.data(), P));
    nmod_poly_clear(P);
}

// FLINT solves sum_j c_j v_j^(i+1) = b_i, the offset k = 1, given the master polynomial, which
// is built outside the timed loop.
void vs_flint(benchmark::State& st, int64_t p, int n) {
    auto s = vs_problem(n, p, 1);
    nmod_t ctx;
    nmod_init(&ctx, static_cast<mp_limb_t>(p));
    std::vector<mp_limb_t> v(s.v.begin(), s.v.end()), b(s.b.begin(), s.b.end()), c(n), scratch(3 * n + 3);
    nmod_poly_t M;
    nmod_poly_init(M, static_cast<mp_limb_t>(p));
    nmod_poly_product_roots_nmod_vec(M, v.data(), n);
    if (_nmod_zip_vand_solve(c.data(), v.data(), n, b.data(), n, M->coeffs, scratch.data(), ctx) != 1)
        modp::bench::mismatch("_nmod_zip_vand_solve failed");
    if (std::vector<int64_t>(c.begin(), c.end()) != s.c) modp::bench::mismatch("_nmod_zip_vand_solve");
    for (auto _ : st) {
        benchmark::DoNotOptimize(
            _nmod_zip_vand_solve(c.data(), v.data(), n, b.data(), n, M->coeffs, scratch.data(), ctx));
    }
    nmod_poly_clear(M);
}
#endif

#ifdef MODP_HAVE_NTL
// Returns true when the caller must return at once. The 31-bit prime passes; the 62-bit one is
// marked as skipped, so its row shows the reason instead of a time.
bool ntl_skip(benchmark::State& st, int64_t p) {
    if (p < NTL_SP_BOUND) return false;
    st.SkipWithError("NTL single-precision moduli stop below 2^60");
    return true;
}

void bm_ntl(benchmark::State& st, int64_t p, int t) {
    if (ntl_skip(st, p)) return;
    // The modulus is shared state in NTL that zz_p arithmetic uses, so it is set before A is
    // filled, and after the bound check, because init rejects larger moduli.
    NTL::zz_p::init(p);
    auto a = sparse_sequence(t, p);
    NTL::vec_zz_p A;
    A.SetLength(2 * t);
    for (int i = 0; i < 2 * t; ++i) A[i] = a[i];
    NTL::zz_pX h;
    // MinPolySeq needs 2t terms to find a polynomial of degree at most t; the result is monic, so
    // it compares directly with ours.
    NTL::MinPolySeq(h, A, t);
    auto ours = bm_ours_once(a, p);
    if (NTL::deg(h) + 1 != static_cast<long>(ours.size())) modp::bench::mismatch("MinPolySeq degree");
    for (size_t i = 0; i < ours.size(); ++i)
        if (NTL::rep(NTL::coeff(h, i)) != ours[i]) modp::bench::mismatch("MinPolySeq");
    for (auto _ : st) {
        NTL::MinPolySeq(h, A, t);
        benchmark::DoNotOptimize(h);
    }
}

void roots_ntl(benchmark::State& st, int64_t p, int d) {
    if (ntl_skip(st, p)) return;
    NTL::zz_p::init(p);
    auto r = distinct(d, p, 3);
    auto f = product_of_roots(r, p);
    NTL::zz_pX F;
    for (int i = 0; i <= d; ++i) NTL::SetCoeff(F, i, f[i]);
    NTL::vec_zz_p x;
    // FindRoots requires a monic polynomial with distinct roots in the field, which
    // product_of_roots over distinct residues gives.
    NTL::FindRoots(x, F);
    std::vector<int64_t> got;
    for (long i = 0; i < x.length(); ++i) got.push_back(NTL::rep(x[i]));
    std::sort(got.begin(), got.end());
    if (got != roots_ours_once(f, p)) modp::bench::mismatch("FindRoots");
    for (auto _ : st) {
        NTL::FindRoots(x, F);
        benchmark::DoNotOptimize(x);
    }
}
#endif

template <class F>
void reg(const std::string& name, F f, int64_t p, int n) {
    benchmark::RegisterBenchmark(name.c_str(), [f, p, n](benchmark::State& s) {
        f(s, p, n);
    })->Unit(benchmark::kMicrosecond);
}

int register_all() {
    for (const auto& pr : kPrimes) {
        for (int n : kSizes) {
            const std::string suffix = std::string("/") + pr.label + "/" + std::to_string(n);
            reg("BerlekampMassey/ours" + suffix, bm_ours, pr.p, n);
            reg("roots/ours" + suffix, roots_ours, pr.p, n);
#ifdef MODP_HAVE_FLINT
            reg("BerlekampMassey/flint" + suffix, bm_flint, pr.p, n);
            reg("roots/flint" + suffix, roots_flint, pr.p, n);
#endif
#ifdef MODP_HAVE_NTL
            reg("BerlekampMassey/ntl" + suffix, bm_ntl, pr.p, n);
            reg("roots/ntl" + suffix, roots_ntl, pr.p, n);
#endif
        }
    }
    for (const auto& pr : kPrimes) {
        for (int n : kVsSizes) {
            const std::string suffix = std::string("/") + pr.label + "/" + std::to_string(n);
            reg("VandermondeSolve/ours" + suffix, vs_ours, pr.p, n);
#ifdef MODP_HAVE_FLINT
            reg("VandermondeSolve/flint" + suffix, vs_flint, pr.p, n);
#endif
        }
    }
    modp::bench::note_missing_peers();
    return 0;
}
// The initialiser runs before main, so the benchmarks are registered by the time BENCHMARK_MAIN
// looks for them.
const int registered = register_all();

}  // namespace

BENCHMARK_MAIN();
