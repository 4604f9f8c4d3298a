// Bivariate Hensel lifting beside FLINT's lifters on the same problems: n factors of bidegree
// (a, a), monic in x, multiplied out by a schoolbook product, lifted from their images at a random
// alpha. Every lifter's result is checked (the product of its factors equals A) before it is timed.
//
// Names: hlift/<impl>/<prime>/n<n>_a<a> with impl
//   ours           HenselLiftCubic
//   ours_quartic   HenselLiftQuartic
//   flint          n_bpoly_mod_hlift_cubic (n_bpoly_mod_hlift2_cubic for n = 2)
//   flint_quartic  n_bpoly_mod_hlift (n_bpoly_mod_hlift2 for n = 2)
// FLINT's lifters overwrite A and the factors, so every timed call starts from fresh copies, and
// its evaluation set-up is built once per problem, as its own factoring code does. Each case
// cycles through kProblems problems. bench/hensel_table.py gives the ratios to the faster FLINT
// lifter and the growth exponents in a.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "modp/libhensel2.h"
#include "support/loader.h"

#ifdef MODP_HAVE_FLINT
#include <flint/n_poly.h>
#include <flint/nmod_mpoly_factor.h>
#endif

namespace {

const char* kLib = "libhensel2";
constexpr int kProblems = 4;

struct Prime {
    const char* label;
    int64_t p;
};
// Both primes are below 2^62, which the 128-bit sums in mul rely on: a product of two residues
// then stays below 2^124.
const Prime kPrimes[] = {{"p31", 2147483647LL}, {"p62", 4611686018427387847LL}};

using u128 = unsigned __int128;

struct Gen {
    uint64_t x;
    // The multiplication spreads neighbouring seeds, such as those of the problems in one case,
    // far apart in the starting state.
    explicit Gen(uint64_t s) : x(s * 0x9E3779B97F4A7C15ULL + 88172645463325252ULL) {}
    uint64_t next() {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        return x;
    }
    int64_t residue(int64_t p) { return static_cast<int64_t>(next() % static_cast<uint64_t>(p)); }
};

// Dense bivariate polynomial, the coefficient of x^i y^j at j(dx + 1) + i.
struct Bi {
    // dx and dy are bounds, not exact degrees: top coefficients may be zero. With dx = 2, x^1 y^3
    // is stored at 3 * 3 + 1 = 10.
    int dx, dy;
    std::vector<int64_t> c;
    Bi(int dx_, int dy_) : dx(dx_), dy(dy_), c(static_cast<size_t>(dx_ + 1) * (dy_ + 1), 0) {}
    int64_t& at(int i, int j) { return c[static_cast<size_t>(j) * (dx + 1) + i]; }
    int64_t at(int i, int j) const { return c[static_cast<size_t>(j) * (dx + 1) + i]; }
};

// Schoolbook product; each sum stays below 2^127 by reducing it once it passes 2^126.
Bi mul(const Bi& A, const Bi& B, int64_t p) {
    Bi C(A.dx + B.dx, A.dy + B.dy);
    std::vector<u128> acc(C.c.size(), 0);
    for (int ja = 0; ja <= A.dy; ++ja)
        for (int ia = 0; ia <= A.dx; ++ia) {
            const u128 a = static_cast<uint64_t>(A.at(ia, ja));
            // Worth testing because the factors are monic in x: their x^a column is zero except at
            // y^0.
            if (a == 0) continue;
            for (int jb = 0; jb <= B.dy; ++jb) {
                // Points at x^ia y^(ja + jb), so row[ib] collects the coefficient of x^(ia + ib).
                u128* row = acc.data() + static_cast<size_t>(ja + jb) * (C.dx + 1) + ia;
                for (int ib = 0; ib <= B.dx; ++ib) {
                    u128& s = row[ib];
                    s += a * static_cast<uint64_t>(B.at(ib, jb));
                    // Testing the top two bits is much cheaper than a division at each step. The
                    // sum was below 2^126 before the addition and the product is below 2^124, so
                    // it cannot overflow.
                    if (s >> 126) s %= static_cast<u128>(p);
                }
            }
        }
    // The sums may still be anywhere below 2^126, so this last reduction is what makes the
    // coefficients comparable with ==.
    for (size_t k = 0; k < acc.size(); ++k) C.c[k] = static_cast<int64_t>(acc[k] % static_cast<u128>(p));
    return C;
}

// Horner's rule from the highest power down. The remainder stays below p after each step, so r * x
// + col[i] fits in 128 bits; an empty column gives 0.
int64_t eval_at(const std::vector<int64_t>& col, int64_t x, int64_t p) {
    u128 r = 0;
    for (size_t i = col.size(); i-- > 0;)
        r = (r * static_cast<uint64_t>(x) + static_cast<uint64_t>(col[i])) % p;
    return static_cast<int64_t>(r);
}

struct Problem {
    int n, a, dx, dy, d;
    int64_t p, alpha;
    Bi A;
    std::vector<int64_t> images;  // r_j at j(d + 1)
    Problem(int n_, int a_, int64_t p_, uint64_t seed)
        : n(n_), a(a_), dx(n_ * a_), dy(n_ * a_), d(a_), p(p_), A(0, 0) {
        Gen g(seed);
        // Gives alpha in [1, p - 1], so zero is never the lifting point.
        alpha = 1 + static_cast<int64_t>(g.next() % static_cast<uint64_t>(p - 1));
        Bi prod(0, 0);
        prod.at(0, 0) = 1;
        images.assign(static_cast<size_t>(n) * (d + 1), 0);
        for (int j = 0; j < n; ++j) {
            Bi f(a, a);
            for (auto& v : f.c) v = g.residue(p);
            // Makes the x^a coefficient the constant 1, which fixes the scaling of each factor;
            // without it the lift could match A with factors that differ by units.
            for (int r = 0; r <= a; ++r) f.at(a, r) = r == 0;
            // Forces the y-degree to be exactly a. The y-degree of the product is then exactly n *
            // a = dy, since leading coefficients modulo a prime do not cancel.
            if (f.at(0, a) == 0) f.at(0, a) = 1;
            for (int i = 0; i <= a; ++i) {
                std::vector<int64_t> col(a + 1);
                for (int r = 0; r <= a; ++r) col[r] = f.at(i, r);
                // Evaluates the x^i coefficient, a polynomial in y, at alpha. For a = 1, p = 7 and
                // alpha = 5, the factor x + 3 + 2y has the image x + 6, as 13 mod 7 = 6. Lifting
                // needs the images pairwise coprime; that is not tested here, but random ones
                // share a root or factor with a chance of about 1/p per pair.
                images[j * (d + 1) + i] = eval_at(col, alpha, p);
            }
            prod = mul(prod, f, p);
        }
        A = prod;
    }
    // Whether factors (dense bivariate, x-bound dx, y-bound a) multiply to A.
    bool is_factorisation(const std::vector<Bi>& F) const {
        Bi prod(0, 0);
        prod.at(0, 0) = 1;
        for (const Bi& f : F) prod = mul(prod, f, p);
        for (int j = 0; j <= prod.dy; ++j)
            for (int i = 0; i <= prod.dx; ++i) {
                // The factors carry the x-bound dx each, so the product array is wider than A: for
                // n = 4 and a = 8 it reaches x^128 while A stops at x^32. Whatever lies outside A
                // must be zero.
                const int64_t want = i <= dx && j <= dy ? A.at(i, j) : 0;
                if (prod.at(i, j) != want) return false;
            }
        return true;
    }
};

const std::vector<Problem>& problems(int n, int a, int64_t p) {
    // The benchmark library may call a benchmark function several times while it settles the
    // iteration count, so the problems are kept between calls. The returned reference holds until
    // a call with a new key, which may move the outer vectors; the Problems keep their addresses,
    // because moving a vector hands over its buffer. The Run objects depend on that.
    static std::vector<std::pair<std::string, std::vector<Problem>>> cache;
    const std::string key = std::to_string(n) + "/" + std::to_string(a) + "/" + std::to_string(p);
    for (auto& [k, v] : cache)
        if (k == key) return v;
    std::vector<Problem> v;
    // The seed leaves p out and differs for each n, a and i in use: n = 2, a = 8, i = 1 gives
    // 2081.
    for (int i = 0; i < kProblems; ++i) v.emplace_back(n, a, p, 1000 * n + 10 * a + i);
    cache.emplace_back(key, std::move(v));
    return cache.back().second;
}

// ---- ours ----

struct OursRun {
    const Problem& pr;
    // allocateSpaceCubic returns the length of work in words. Each factor gets a block of twice
    // (dx + 1)(dy + 1) words, and result must step by that same size.
    std::vector<int64_t> factors, rowdeg, ydeg, work;
    explicit OursRun(const Problem& p)
        : pr(p),
          factors(static_cast<size_t>(p.n) * 2 * (p.dx + 1) * (p.dy + 1)),
          rowdeg(static_cast<size_t>(p.n) * (p.dy + 1)),
          ydeg(p.n),
          work(MODP_BENCH_FN(kLib, allocateSpaceCubic)(p.n, p.dx, p.dy, p.d)) {}
    int lift() {
        std::memset(factors.data(), 0, factors.size() * sizeof(int64_t));
        // Clears just the first n(d + 1) words of work. Together with the clearing of factors this
        // gives a repeated call the zeros that the first one found in the new vectors. Both are
        // part of the timed cost.
        std::memset(work.data(), 0, static_cast<size_t>(pr.n) * (pr.d + 1) * sizeof(int64_t));
        return MODP_BENCH_FN(kLib, HenselLiftCubic)(pr.A.c.data(), pr.dx, pr.dy, rowdeg.data(), ydeg.data(),
                                                    pr.images.data(), pr.n, pr.d, factors.data(), pr.alpha,
                                                    work.data(), pr.p);
    }
    std::vector<Bi> result() const {
        std::vector<Bi> F;
        const size_t w = pr.dx + 1, block = 2 * w * (pr.dy + 1);
        for (int j = 0; j < pr.n; ++j) {
            Bi f(pr.dx, static_cast<int>(ydeg[j]));
            // Takes the rows 0..ydeg[j] from the front of the block. For n = 2 and a = 8 a block
            // has 2 * 17 * 17 = 578 words, and a factor of y-degree 8 fills the first 17 * 9 =
            // 153.
            std::copy(factors.begin() + j * block, factors.begin() + j * block + f.c.size(), f.c.begin());
            F.push_back(f);
        }
        return F;
    }
};

// Checks every problem's lift by Run (OursRun, QuarticRun), then times the lifts in turn.
template <class Run>
void hlift_with(benchmark::State& st, int n, int a, int64_t p, const char* name) {
    std::vector<Run> runs;
    for (const Problem& pr : problems(n, a, p)) {
        // Each problem gets its own Run, with its own buffers. Run must be movable, as the vector
        // grows, and lift must return 0 on success.
        runs.emplace_back(pr);
        if (runs.back().lift() != 0 || !pr.is_factorisation(runs.back().result()))
            modp::bench::mismatch(std::string(name) + " n=" + std::to_string(n) + " a=" + std::to_string(a));
    }
    size_t i = 0;
    for (auto _ : st) {
        benchmark::DoNotOptimize(runs[i].lift());
        // Moves to the next problem on each iteration and wraps round, so the time is an average
        // over kProblems inputs.
        i = (i + 1) % runs.size();
    }
}

// ---- ours, quartic ----

// HenselLiftQuartic with the workspace its contract states; the factors come back in powers of
// y - alpha and are shifted back (ExpandOutBivar) for the check, outside the timing.
struct QuarticRun {
    const Problem& pr;
    std::vector<int64_t> factors, work;
    explicit QuarticRun(const Problem& p)
        : pr(p), factors(static_cast<size_t>(p.n) * (p.dx + 1) * (p.dy + 1)), work(work_words(p)) {}
    static size_t work_words(const Problem& p) {
        const size_t nd = static_cast<size_t>(p.n) * p.d;
        // The largest of four needs, taken in size_t. For n = 2 and a = 8 (dx = dy = 16, d = 8)
        // they are 544, 77, 72 and 120, so 544 words are used.
        return std::max({32 * static_cast<size_t>(p.dy + 1), p.d + 5 + 4 * nd,
                         4 * static_cast<size_t>(p.n) * (p.d + 1), 2 * (p.d + p.dx + 2 * nd + 4)});
    }
    int lift() {
        // Unlike OursRun, work is handed over as the last call left it; the factor blocks alone
        // are zeroed.
        std::memset(factors.data(), 0, factors.size() * sizeof(int64_t));
        return MODP_BENCH_FN(kLib, HenselLiftQuartic)(pr.A.c.data(), pr.dx, pr.dy, pr.images.data(), pr.n,
                                                      pr.d, factors.data(), pr.alpha, work.data(), pr.p);
    }
    std::vector<Bi> result() const {
        std::vector<Bi> F;
        const size_t block = static_cast<size_t>(pr.dx + 1) * (pr.dy + 1);
        for (int j = 0; j < pr.n; ++j) {
            Bi f(pr.dx, pr.dy);
            std::copy(factors.begin() + j * block, factors.begin() + (j + 1) * block, f.c.begin());
            // Works in place on the copy f, so factors keeps the output of the lift.
            MODP_BENCH_FN(kLib, ExpandOutBivar)(f.c.data(), pr.dx, pr.dy, pr.alpha, pr.p);
            // Cut to the y-degree of the factor, so that the check multiplies no zero rows.
            int top = pr.dy;
            // Drops zero rows from the top but always keeps row 0. For n = 4 and a = 8 a factor of
            // y-degree 8 shrinks from 33 rows to 9.
            while (top > 0 &&
                   std::all_of(f.c.begin() + top * (pr.dx + 1), f.c.begin() + (top + 1) * (pr.dx + 1),
                               [](int64_t v) { return v == 0; }))
                --top;
            Bi g(pr.dx, top);
            std::copy(f.c.begin(), f.c.begin() + g.c.size(), g.c.begin());
            F.push_back(g);
        }
        return F;
    }
};

void register_quartic(const std::string& sz, int n, int a, int64_t p) {
    // n, a and p are captured by value, since the lambda runs long after the registering loops
    // have ended.
    benchmark::RegisterBenchmark(("hlift/ours_quartic" + sz).c_str(), [=](benchmark::State& s) {
        hlift_with<QuarticRun>(s, n, a, p, "HenselLiftQuartic");
    })->Unit(benchmark::kMillisecond);
}

// ---- FLINT ----

#ifdef MODP_HAVE_FLINT
struct FlintProblem {
    const Problem& pr;
    nmod_t mod;
    // A is the untouched input and Awork the copy that each lift destroys; B and images form the
    // same pair for the factors.
    n_bpoly_t A, Awork;
    std::vector<n_bpoly_struct> B, images;
    nmod_eval_interp_t E;
    bool cubic_ok;
    n_poly_bpoly_stack_t St;
    explicit FlintProblem(const Problem& p) : pr(p), B(p.n), images(p.n) {
        nmod_init(&mod, static_cast<mp_limb_t>(p.p));
        n_bpoly_init(A);
        n_bpoly_init(Awork);
        // gen0 is y (the lifted variable), the coefficients are polynomials in x.
        for (int j = 0; j <= p.dy; ++j)
            for (int i = 0; i <= p.dx; ++i) n_bpoly_set_coeff(A, j, i, static_cast<mp_limb_t>(p.A.at(i, j)));
        for (int j = 0; j < p.n; ++j) {
            n_bpoly_init(&B[j]);
            n_bpoly_init(&images[j]);
            // Stored at power 0 of y: an image is constant in the lifted variable.
            for (int i = 0; i <= p.d; ++i)
                n_bpoly_set_coeff(&images[j], 0, i, static_cast<mp_limb_t>(p.images[j * (p.d + 1) + i]));
        }
        nmod_eval_interp_init(E);
        // Prepares evaluation for x-degrees up to dx. This can fail for a modulus that does not
        // suit it, so the result is kept and hlift_flint reads it before any cubic lift.
        cubic_ok = nmod_eval_interp_set_degree_modulus(E, p.dx, mod) != 0;
        n_poly_stack_init(St->poly_stack);
        n_bpoly_stack_init(St->bpoly_stack);
    }
    ~FlintProblem() {
        n_poly_stack_clear(St->poly_stack);
        n_bpoly_stack_clear(St->bpoly_stack);
        nmod_eval_interp_clear(E);
        for (int j = 0; j < pr.n; ++j) {
            n_bpoly_clear(&B[j]);
            n_bpoly_clear(&images[j]);
        }
        n_bpoly_clear(A);
        n_bpoly_clear(Awork);
    }
    // The FLINT structs own raw heap memory that the destructor frees, so a copy would free it
    // twice. This also rules out moving, which is why hlift_flint holds these objects by
    // unique_ptr.
    FlintProblem(const FlintProblem&) = delete;
    int lift(bool cubic) {
        // These copies fall inside the timed region. They reuse the memory already held by Awork
        // and B where it is large enough.
        n_bpoly_set(Awork, A);
        for (int j = 0; j < pr.n; ++j) n_bpoly_set(&B[j], &images[j]);
        const mp_limb_t alpha = static_cast<mp_limb_t>(pr.alpha);
        if (pr.n == 2)
            return cubic ? n_bpoly_mod_hlift2_cubic(Awork, &B[0], &B[1], alpha, pr.dx, mod, E, St)
                         : n_bpoly_mod_hlift2(Awork, &B[0], &B[1], alpha, pr.dx, mod, St);
        return cubic ? n_bpoly_mod_hlift_cubic(pr.n, Awork, B.data(), alpha, pr.dx, mod, E, St)
                     : n_bpoly_mod_hlift(pr.n, Awork, B.data(), alpha, pr.dx, mod, St);
    }
    std::vector<Bi> result() const {
        std::vector<Bi> F;
        for (int j = 0; j < pr.n; ++j) {
            const n_bpoly_struct* b = &B[j];
            Bi f(pr.dx, b->length > 0 ? static_cast<int>(b->length) - 1 : 0);
            // FLINT drops trailing zeros, so rows differ in length; what is not copied stays at
            // the zero that Bi starts with.
            for (slong r = 0; r < b->length; ++r)
                for (slong i = 0; i < b->coeffs[r].length && i <= pr.dx; ++i)
                    f.at(static_cast<int>(i), static_cast<int>(r)) =
                        static_cast<int64_t>(b->coeffs[r].coeffs[i]);
            F.push_back(f);
        }
        return F;
    }
};

void hlift_flint(benchmark::State& st, int n, int a, int64_t p, bool cubic) {
    std::vector<std::unique_ptr<FlintProblem>> runs;
    for (const Problem& pr : problems(n, a, p)) {
        runs.push_back(std::make_unique<FlintProblem>(pr));
        // Must be tested before the first lift, which would otherwise use E without a valid
        // set-up.
        if (cubic && !runs.back()->cubic_ok) {
            st.SkipWithError("no evaluation set-up for this prime");
            return;
        }
        // The FLINT lifters report success as 1, so zero and negative values both count as
        // failure, unlike the library's own lifts, where 0 is success.
        if (runs.back()->lift(cubic) < 1 || !pr.is_factorisation(runs.back()->result()))
            modp::bench::mismatch(std::string(cubic ? "n_bpoly_mod_hlift_cubic" : "n_bpoly_mod_hlift") +
                                  " n=" + std::to_string(n) + " a=" + std::to_string(a));
    }
    size_t i = 0;
    for (auto _ : st) {
        benchmark::DoNotOptimize(runs[i]->lift(cubic));
        i = (i + 1) % runs.size();
    }
}
#endif

int register_all() {
    using benchmark::RegisterBenchmark;
    // Covers 2 primes * 3 factor counts * 3 degrees = 18 cases. No problem is built here; that
    // waits for the first benchmark that asks for it.
    for (const Prime& pr : kPrimes) {
        const int64_t p = pr.p;
        const std::string pl = pr.label;
        for (int n : {2, 4, 8})
            for (int a : {8, 16, 32}) {
                const std::string sz = "/" + pl + "/n" + std::to_string(n) + "_a" + std::to_string(a);
                RegisterBenchmark(("hlift/ours" + sz).c_str(), [=](benchmark::State& s) {
                    hlift_with<OursRun>(s, n, a, p, "HenselLiftCubic");
                })->Unit(benchmark::kMillisecond);
                register_quartic(sz, n, a, p);
#ifdef MODP_HAVE_FLINT
                RegisterBenchmark(("hlift/flint" + sz).c_str(), [=](benchmark::State& s) {
                    hlift_flint(s, n, a, p, true);
                })->Unit(benchmark::kMillisecond);
                RegisterBenchmark(("hlift/flint_quartic" + sz).c_str(), [=](benchmark::State& s) {
                    hlift_flint(s, n, a, p, false);
                })->Unit(benchmark::kMillisecond);
#endif
            }
    }
    modp::bench::note_missing_peers();
    return 0;
}
// The initialiser does the registering before main, so the benchmark runner finds the full list.
const int registered = register_all();

}  // namespace

BENCHMARK_MAIN();
