// The quartic lifting driver beside FLINT's quartic-cost lifter on the same problems: n factors of
// bidegree (a, a), monic in x, from createProblem, lifted from their images at a random alpha.
// Before any time counts, our factors (shifted back to powers of y) must multiply to A and equal
// FLINT's, and FLINT's must multiply to A.
//
// Peer: n_bpoly_mod_hlift (n_bpoly_mod_hlift2 for n = 2, the n-factor one needing n >= 3), which
// clobbers A and returns the factors in powers of y; each timed call therefore starts from a copy
// of A and factors set to the images, as ours starts from zeroed factor blocks. Each case cycles
// through several problems, so that neither side is timed on inputs its branch predictor learnt.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "modp/libhensel2.h"
#include "support/loader.h"

#ifdef MODP_HAVE_FLINT
#include <flint/nmod_mpoly_factor.h>
#endif

namespace {

const char* kLib = "libhensel2";

struct Prime {
    const char* label;
    int64_t p;
};
const Prime kPrimes[] = {{"p31", 2147483647LL}, {"p62", 4611686018427387847LL}};
constexpr int kProblems = 4;

// The coefficient of x^i y^j of A is at j(dx + 1) + i, and the image of factor j fills the a + 1
// words from j(a + 1).
struct Problem {
    int n, a, dx, dy, d;
    int64_t p, alpha;
    std::vector<int64_t> A, images;
};

std::vector<Problem> make_problems(int n, int a, int64_t p) {
    auto create = MODP_BENCH_FN(kLib, createProblem);
    // Pointers to the library's own variables, so writing through them changes state that other
    // calls in the process share. They are set afresh before each create and put back to 0 at the
    // end.
    auto* seed = static_cast<uint64_t*>(modp::bench::symbol(kLib, "seed"));
    auto* mult = static_cast<uint64_t*>(modp::bench::symbol(kLib, "mult"));
    std::vector<Problem> v;
    // The seed is built from n, a and k alone: n = 2, a = 8, k = 1 gives 12345 + 2000 + 80 + 1 =
    // 14426. The benchmarks of both sides thus ask for the same problems, although each calls
    // make_problems itself.
    for (int k = 0; k < kProblems; ++k) {
        Problem pr{n, a, n * a, n * a, a, p, 0, {}, {}};
        *seed = 12345 + 1000 * n + 10 * a + k;
        *mult = 6364136223846793005ULL;
        // The product wraps modulo 2^64, which is well defined for unsigned values, and the
        // remainder plus 1 puts alpha in [1, p - 1].
        pr.alpha = 1 + static_cast<int64_t>((*seed * 2862933555777941757ULL) % static_cast<uint64_t>(p - 1));
        pr.A.assign(static_cast<size_t>(pr.dx + 1) * (pr.dy + 1), 0);
        pr.images.assign(static_cast<size_t>(n) * (a + 1), 0);
        create(pr.A.data(), pr.images.data(), n, a, a, pr.dx, pr.dy, pr.alpha, p);
        v.push_back(std::move(pr));
    }
    *seed = 0, *mult = 0;
    return v;
}

size_t work_words(int n, int dx, int dy, int d) {
    const size_t nd = static_cast<size_t>(n) * d;
    // For n = 4 and a = 16 (dx = dy = 64, d = 16) the four sizes are 2080, 277, 272 and 424, so
    // the term in dy decides.
    return std::max({32 * static_cast<size_t>(dy + 1), d + 5 + 4 * nd, 4 * static_cast<size_t>(n) * (d + 1),
                     2 * (d + dx + 2 * nd + 4)});
}

// Our lift, and the factors shifted back to powers of y, each cut to its bidegree (a, a).
struct OursRun {
    int rc;
    std::vector<std::vector<int64_t>> factors;  // (a + 1)^2 words each
};

OursRun run_ours(const Problem& pr) {
    const size_t block = static_cast<size_t>(pr.dx + 1) * (pr.dy + 1);
    std::vector<int64_t> F(pr.n * block, 0), W(work_words(pr.n, pr.dx, pr.dy, pr.d));
    OursRun r;
    // The return code is stored, not judged, here; check_ours looks at it.
    r.rc = MODP_BENCH_FN(kLib, HenselLiftQuartic)(pr.A.data(), pr.dx, pr.dy, pr.images.data(), pr.n, pr.d,
                                                  F.data(), pr.alpha, W.data(), pr.p);
    for (int j = 0; j < pr.n; ++j) {
        int64_t* G = F.data() + j * block;
        // The lift leaves powers of y - alpha, in which the bidegree is the same but the
        // coefficients are not comparable with FLINT's, so the shift must come before the copy
        // below.
        MODP_BENCH_FN(kLib, ExpandOutBivar)(G, pr.dx, pr.dy, pr.alpha, pr.p);
        std::vector<int64_t> f(static_cast<size_t>(pr.a + 1) * (pr.a + 1));
        for (int y = 0; y <= pr.dy; ++y)
            for (int x = 0; x <= pr.dx; ++x) {
                // Repacks rows of dx + 1 words into rows of a + 1. For n = 2 and a = 8, x^3 y^2
                // moves from G[2 * 17 + 3 = 37] to f[2 * 9 + 3 = 21]. A nonzero coefficient
                // outside the smaller box is reported, so the cut loses nothing.
                const int64_t c = G[y * (pr.dx + 1) + x];
                if (x <= pr.a && y <= pr.a)
                    f[y * (pr.a + 1) + x] = c;
                else if (c != 0)
                    modp::bench::mismatch("HenselLiftQuartic: a factor beyond its bidegree");
            }
        r.factors.push_back(std::move(f));
    }
    return r;
}

// Pi F_j = A by the library's product by evaluation and interpolation.
void check_ours(const Problem& pr, const OursRun& r) {
    if (r.rc != 0) modp::bench::mismatch("HenselLiftQuartic failed");
    // m is dC rounded up to an even number: 16 stays 16 and 17 would become 18.
    const int dC = pr.dx, m = dC % 2 ? dC + 1 : dC;
    const size_t s = std::max<size_t>(2 * m + 6, (m + 1) * (m + 2) / 2 + 1);
    // For n = 2 and a = 8, m = 16 and s = max(38, 154) = 154, so W has 357 + 289 + 289 + 154 + 64
    // = 1153 words.
    std::vector<int64_t> C(pr.A.size()),
        W((dC + 1) * (m + 3 + pr.n) + (m + 1) * (m + 1) + (m + 1) * (dC + 1) + s + 64);
    std::vector<int64_t*> ptr;
    // The product routine takes non-const pointers, while the factors belong to a const OursRun.
    for (auto& f : r.factors) ptr.push_back(const_cast<int64_t*>(f.data()));
    std::vector<int> dX(pr.n, pr.a), dY(pr.n, pr.a);
    MODP_BENCH_FN(kLib, polmulbivarN64s)
    (ptr.data(), C.data(), dX.data(), dY.data(), dC, dC, pr.n, pr.p, W.data());
    // Compares all (dx + 1)(dy + 1) words, so both sides must hold their residues in the same
    // range.
    if (C != pr.A) modp::bench::mismatch("HenselLiftQuartic: the product of the factors is not A");
}

void quartic_ours(benchmark::State& st, int n, int a, int64_t p) {
    const std::vector<Problem> probs = make_problems(n, a, p);
    // Checks with buffers of its own, before F and W exist, so nothing from it carries over into
    // the timed calls.
    for (const Problem& pr : probs) check_ours(pr, run_ours(pr));
    auto lift = MODP_BENCH_FN(kLib, HenselLiftQuartic);
    const int dx = n * a, dy = n * a;
    const size_t block = static_cast<size_t>(dx + 1) * (dy + 1);
    // One pair of buffers serves all the problems, since they share n and a. The shift back to
    // powers of y is not part of the timed loop.
    std::vector<int64_t> F(n * block), W(work_words(n, dx, dy, a));
    size_t k = 0;
    for (auto _ : st) {
        const Problem& pr = probs[k++ % kProblems];
        // Part of the timed cost, as the counterpart of the copies that FlintLift::run makes. W is
        // not cleared.
        std::memset(F.data(), 0, F.size() * sizeof(int64_t));
        benchmark::DoNotOptimize(
            lift(pr.A.data(), dx, dy, pr.images.data(), n, a, F.data(), pr.alpha, W.data(), p));
        // Makes the compiler treat the factors written to F as read, so that no store to them can
        // be dropped.
        benchmark::ClobberMemory();
    }
}

#ifdef MODP_HAVE_FLINT
struct FlintLift {
    nmod_t mod;
    n_poly_bpoly_stack_t St;
    // The working copy that the lifter overwrites; Aorig keeps the input for the next run and for
    // the check of the product.
    n_bpoly_t A;
    std::vector<n_bpoly_struct> B;
    std::vector<n_poly_struct> images;
    n_bpoly_t Aorig;

    FlintLift(const Problem& pr) : B(pr.n), images(pr.n) {
        nmod_init(&mod, static_cast<mp_limb_t>(pr.p));
        n_poly_stack_init(St->poly_stack);
        n_bpoly_stack_init(St->bpoly_stack);
        n_bpoly_init(A);
        n_bpoly_init(Aorig);
        // The outer index of an n_bpoly is the power of y here, and its coefficients are
        // polynomials in x, because the lift runs in the outer variable.
        for (int y = 0; y <= pr.dy; ++y)
            for (int x = 0; x <= pr.dx; ++x) n_bpoly_set_coeff(Aorig, y, x, pr.A[y * (pr.dx + 1) + x]);
        for (int j = 0; j < pr.n; ++j) {
            n_bpoly_init(&B[j]);
            n_poly_init(&images[j]);
            for (int x = 0; x <= pr.a; ++x) n_poly_set_coeff(&images[j], x, pr.images[j * (pr.a + 1) + x]);
        }
    }
    ~FlintLift() {
        for (auto& b : B) n_bpoly_clear(&b);
        for (auto& f : images) n_poly_clear(&f);
        n_bpoly_clear(A);
        n_bpoly_clear(Aorig);
        n_poly_stack_clear(St->poly_stack);
        n_bpoly_stack_clear(St->bpoly_stack);
    }
    // Takes A and the images from this object but n, alpha and dx from pr, so pr must be the
    // problem it was built from.
    int run(const Problem& pr) {
        n_bpoly_set(A, Aorig);
        // Sets B[j] to the image as a polynomial in x that is constant in y, wiping the factor
        // lifted by the last run.
        for (int j = 0; j < pr.n; ++j) n_bpoly_set_poly_gen1(&B[j], &images[j]);
        if (pr.n == 2) return n_bpoly_mod_hlift2(A, &B[0], &B[1], pr.alpha, pr.dx, mod, St);
        return n_bpoly_mod_hlift(pr.n, A, B.data(), pr.alpha, pr.dx, mod, St);
    }
};

void quartic_flint(benchmark::State& st, int n, int a, int64_t p) {
    const std::vector<Problem> probs = make_problems(n, a, p);
    std::vector<std::unique_ptr<FlintLift>> fl;
    for (const Problem& pr : probs) {
        fl.push_back(std::make_unique<FlintLift>(pr));
        FlintLift& f = *fl.back();
        if (f.run(pr) != 1) modp::bench::mismatch("n_bpoly_mod_hlift failed");
        n_bpoly_t P;
        n_bpoly_init(P);
        n_bpoly_set(P, &f.B[0]);
        for (int j = 1; j < n; ++j) {
            n_bpoly_t T;
            n_bpoly_init(T);
            // The product goes to T and is swapped into P, so P is never input and output of one
            // call; clearing T then frees the old product.
            n_bpoly_mod_mul(T, P, &f.B[j], f.mod);
            n_bpoly_swap(T, P);
            n_bpoly_clear(T);
        }
        if (!n_bpoly_equal(P, f.Aorig)) modp::bench::mismatch("n_bpoly_mod_hlift: the product is not A");
        n_bpoly_clear(P);
        const OursRun ours = run_ours(pr);
        // Factors are compared by index with no sorting: both lifts start from the same images in
        // the same order, and the monic lift of coprime images is unique.
        for (int j = 0; j < n; ++j)
            for (int y = 0; y <= a; ++y)
                for (int x = 0; x <= a; ++x)
                    if (n_bpoly_get_coeff(&f.B[j], y, x) !=
                        static_cast<mp_limb_t>(ours.factors[j][y * (a + 1) + x]))
                        modp::bench::mismatch(
                            "HenselLiftQuartic and n_bpoly_mod_hlift give different factors");
    }
    size_t k = 0;
    for (auto _ : st) {
        // One index picks both the FlintLift and its problem, which keeps the pair that run needs
        // together.
        const size_t i = k++ % kProblems;
        benchmark::DoNotOptimize(fl[i]->run(probs[i]));
        benchmark::ClobberMemory();
    }
}
#endif

int register_all() {
    using benchmark::RegisterBenchmark;
    for (const auto& pr : kPrimes) {
        const int64_t p = pr.p;
        for (int n : {2, 4, 8}) {
            for (int a : {8, 16, 32}) {
                const std::string sz =
                    std::string("/") + pr.label + "/n" + std::to_string(n) + "_a" + std::to_string(a);
                // The lambda copies n, a and p. The problems are built inside quartic_ours, before
                // its timed loop, each time the benchmark function is called.
                RegisterBenchmark(("hlift_quartic/ours" + sz).c_str(), [=](benchmark::State& s) {
                    quartic_ours(s, n, a, p);
                })->Unit(benchmark::kMillisecond);
#ifdef MODP_HAVE_FLINT
                RegisterBenchmark(("hlift_quartic/flint" + sz).c_str(), [=](benchmark::State& s) {
                    quartic_flint(s, n, a, p);
                })->Unit(benchmark::kMillisecond);
#endif
            }
        }
    }
    modp::bench::note_missing_peers();
    return 0;
}
// Its initialiser registers everything before main begins.
const int registered = register_all();

}  // namespace
BENCHMARK_MAIN();
