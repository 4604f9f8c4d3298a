// Bivariate products, interpolation through the precomputed matrix, and the multi-factor
// Diophantine solve, beside FLINT in the same run. Every benchmark first checks that our result
// equals the peer's.
//
// Peers:
// - polmulbivar/flint: Kronecker substitution (x -> t, y -> t^(2dx + 1)) and nmod_poly_mul;
//   polmulbivar/flint_mpoly: nmod_mpoly_mul on the two bivariate polynomials.
// - laginterp/flint: nmod_poly_interpolate_nmod_vec on the same n + 1 points; ours times
//   LagInterpEval alone, the matrix being built once per point set.
// - dionvar/flint: sigma_j = (c mod f_j) * s_j mod f_j (nmod_poly_rem, nmod_poly_mulmod) with the
//   inverses s_j of the cofactors precomputed, as ours has its products and inverses
//   precomputed by MultiEEA and generateGcdexS.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "modp/libhensel2.h"
#include "support/loader.h"

#ifdef MODP_HAVE_FLINT
#include <flint/nmod_mpoly.h>
#include <flint/nmod_poly.h>
#endif

namespace {

// Times three library routines on fixed pseudo-random inputs and, when FLINT is built in, its
// counterparts on the same data. BivarCase, InterpCase and DionCase each build the operands and
// precomputed tables for one size and prime in their constructors, outside the timed loops. Each
// FLINT body computes its answer once, compares it coefficient by coefficient with ours, then
// enters its loop. register_all runs during static initialisation and only records sizes; the
// inputs are made when a benchmark body starts.
const char* kLib = "libhensel2";

struct Prime {
    const char* label;
    int64_t p;
};
const Prime kPrimes[] = {{"p31", 2147483647LL}, {"p62", 4611686018427387847LL}};

// xorshift residues, reproducible.
struct Gen {
    // The fixed non-zero start value makes each new Gen repeat the same sequence, so our benchmark
    // and its peer get identical operands. Xorshift maps non-zero states to non-zero states, so it
    // cannot get stuck at 0.
    uint64_t x = 88172645463325252ULL;
    int64_t next(int64_t p) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        return static_cast<int64_t>(x % static_cast<uint64_t>(p));
    }
};

size_t product_scratch(int dCx, int dCy) {
    // An odd x-degree is rounded up to the next even number, for example 15 to 16. With dCx = dCy
    // = 16 the scratch is 17 * 20 + 17 * 19 + 154 = 817 words, where 154 = 17 * 18 / 2 + 1 is the
    // larger term of s.
    const size_t n = dCx % 2 ? dCx + 1 : dCx;
    const size_t s = std::max<size_t>(2 * n + 6, (n + 1) * (n + 2) / 2 + 1);
    return (dCy + 1) * (n + 4) + (n + 1) * (n + 3) + s;
}

// ---- polmulbivar64s: two operands with bounds (d, d) ----

struct BivarCase {
    int d;
    int64_t p;
    std::vector<int64_t> A, B;
    // Members are initialised in declaration order, so d must stay declared before A and B, whose
    // sizes read it. The coefficient of x^i y^j is at index j * (d + 1) + i.
    BivarCase(int d_, int64_t p_) : d(d_), p(p_), A((d + 1) * (d + 1)), B((d + 1) * (d + 1)) {
        Gen g;
        for (auto& v : A) v = g.next(p);
        for (auto& v : B) v = g.next(p);
    }
    // Allocates its output and scratch on each call, so it serves the checks; polmulbivar_ours
    // allocates them once, ahead of its loop.
    std::vector<int64_t> ours() const {
        const int dc = 2 * d;
        std::vector<int64_t> C((dc + 1) * (dc + 1)), W(product_scratch(dc, dc));
        MODP_BENCH_FN(kLib, polmulbivar64s)(A.data(), B.data(), C.data(), d, d, d, d, dc, dc, p, W.data());
        return C;
    }
};

void polmulbivar_ours(benchmark::State& st, int d, int64_t p) {
    BivarCase bc(d, p);
    auto mul = MODP_BENCH_FN(kLib, polmulbivar64s);
    const int dc = 2 * d;
    std::vector<int64_t> C((dc + 1) * (dc + 1)), W(product_scratch(dc, dc));
    for (auto _ : st) {
        mul(bc.A.data(), bc.B.data(), C.data(), d, d, d, d, dc, dc, p, W.data());
        benchmark::DoNotOptimize(C.data());
    }
}

#ifdef MODP_HAVE_FLINT
// A(x, y) -> a(t) with x^i y^j -> t^(j*stride + i); stride = 2d + 1 leaves room for the product.
void kronecker(nmod_poly_t a, const std::vector<int64_t>& A, int d, int stride) {
    // Writes only the (d + 1)^2 operand positions. The gaps in between must already be zero, which
    // holds for a fresh polynomial or one filled before with the same d and stride. For d = 8 the
    // stride is 17, and x^3 y^2 goes to t^37.
    for (int j = 0; j <= d; ++j)
        for (int i = 0; i <= d; ++i) nmod_poly_set_coeff_ui(a, j * stride + i, A[j * (d + 1) + i]);
}

void polmulbivar_flint(benchmark::State& st, int d, int64_t p) {
    BivarCase bc(d, p);
    const int dc = 2 * d, stride = dc + 1;
    nmod_poly_t a, b, c;
    nmod_poly_init(a, p), nmod_poly_init(b, p), nmod_poly_init(c, p);
    kronecker(a, bc.A, d, stride);
    kronecker(b, bc.B, d, stride);
    nmod_poly_mul(c, a, b);
    const std::vector<int64_t> C = bc.ours();
    // The product has x-degree at most 2d, less than the stride, so neighbouring powers of y do
    // not overlap. Reading position j * stride + i therefore gives the coefficient of x^i y^j
    // directly.
    for (int j = 0; j <= dc; ++j)
        for (int i = 0; i <= dc; ++i)
            if (nmod_poly_get_coeff_ui(c, j * stride + i) != static_cast<ulong>(C[j * (dc + 1) + i]))
                modp::bench::mismatch("polmulbivar against the Kronecker product");
    // Packing both operands is timed as part of the substitution, while unpacking the product is
    // not.
    for (auto _ : st) {
        kronecker(a, bc.A, d, stride);
        kronecker(b, bc.B, d, stride);
        nmod_poly_mul(c, a, b);
        benchmark::DoNotOptimize(c->coeffs);
    }
    nmod_poly_clear(a), nmod_poly_clear(b), nmod_poly_clear(c);
}

void to_mpoly(nmod_mpoly_t a, const std::vector<int64_t>& A, int d, const nmod_mpoly_ctx_t ctx) {
    for (int j = 0; j <= d; ++j)
        for (int i = 0; i <= d; ++i) {
            // Exponent 0 belongs to x and exponent 1 to y, the order in which the check reads the
            // product back.
            const ulong e[2] = {static_cast<ulong>(i), static_cast<ulong>(j)};
            nmod_mpoly_set_coeff_ui_ui(a, A[j * (d + 1) + i], e, ctx);
        }
}

void polmulbivar_flint_mpoly(benchmark::State& st, int d, int64_t p) {
    BivarCase bc(d, p);
    const int dc = 2 * d;
    nmod_mpoly_ctx_t ctx;
    nmod_mpoly_ctx_init(ctx, 2, ORD_LEX, p);
    nmod_mpoly_t a, b, c;
    nmod_mpoly_init(a, ctx), nmod_mpoly_init(b, ctx), nmod_mpoly_init(c, ctx);
    // The operands are converted once, outside the loop, so only the sparse multiplication is
    // timed, unlike the packing in polmulbivar_flint.
    to_mpoly(a, bc.A, d, ctx);
    to_mpoly(b, bc.B, d, ctx);
    nmod_mpoly_mul(c, a, b, ctx);
    const std::vector<int64_t> C = bc.ours();
    for (int j = 0; j <= dc; ++j)
        for (int i = 0; i <= dc; ++i) {
            const ulong e[2] = {static_cast<ulong>(i), static_cast<ulong>(j)};
            // A monomial absent from c reads as 0, so zero coefficients of our dense result
            // compare correctly.
            if (nmod_mpoly_get_coeff_ui_ui(c, e, ctx) != static_cast<ulong>(C[j * (dc + 1) + i]))
                modp::bench::mismatch("polmulbivar against nmod_mpoly_mul");
        }
    for (auto _ : st) {
        nmod_mpoly_mul(c, a, b, ctx);
        benchmark::DoNotOptimize(c->coeffs);
    }
    nmod_mpoly_clear(a, ctx), nmod_mpoly_clear(b, ctx), nmod_mpoly_clear(c, ctx);
    nmod_mpoly_ctx_clear(ctx);
}
#endif

// ---- LagInterpEval at the symmetric points, even n ----

struct InterpCase {
    int n;
    int64_t p;
    std::vector<int64_t> x, y, M;
    InterpCase(int n_, int64_t p_) : n(n_), p(p_), x(n + 1), y(n + 1), M((n + 1) * (n + 1)) {
        x[0] = 0;
        // Lays the points out as 0, 1, -1, 2, -2 and so on mod p: for n = 4 they are 0, 1, p - 1,
        // 2, p - 2. n must be even; with an odd n the last entry would stay 0 and repeat the first
        // point.
        for (int k = 1; 2 * k <= n; ++k) x[2 * k - 1] = k, x[2 * k] = p - k;
        Gen g;
        for (auto& v : y) v = g.next(p);
        std::vector<int64_t> W(std::max<size_t>(2 * n + 6, (n + 1) * (n + 2) / 2 + 1));
        // Fills M from the points alone. y is not involved, so one matrix serves any number of
        // value vectors.
        MODP_BENCH_FN(kLib, LagInterpSetup)(M.data(), x.data(), n, W.data(), p);
    }
};

void laginterp_ours(benchmark::State& st, int n, int64_t p) {
    InterpCase ic(n, p);
    auto eval = MODP_BENCH_FN(kLib, LagInterpEval);
    std::vector<int64_t> c(n + 1), W(n / 2 + 1);
    // The routine requires this argument; its value is not read here.
    int64_t counter = 0;
    for (auto _ : st) {
        eval(ic.M.data(), ic.y.data(), c.data(), n, W.data(), p, &counter);
        benchmark::DoNotOptimize(c.data());
    }
}

#ifdef MODP_HAVE_FLINT
void laginterp_flint(benchmark::State& st, int n, int64_t p) {
    InterpCase ic(n, p);
    std::vector<mp_limb_t> xs(ic.x.begin(), ic.x.end()), ys(ic.y.begin(), ic.y.end());
    nmod_poly_t f;
    nmod_poly_init(f, p);
    nmod_poly_interpolate_nmod_vec(f, xs.data(), ys.data(), n + 1);
    std::vector<int64_t> c(n + 1), W(n / 2 + 1);
    int64_t counter = 0;
    MODP_BENCH_FN(kLib, LagInterpEval)(ic.M.data(), ic.y.data(), c.data(), n, W.data(), p, &counter);
    // The polynomial of degree at most n through n + 1 distinct points is unique, so the
    // coefficients must agree exactly. Those above the length of f read as 0.
    for (int i = 0; i <= n; ++i)
        if (nmod_poly_get_coeff_ui(f, i) != static_cast<ulong>(c[i])) modp::bench::mismatch("LagInterpEval");
    for (auto _ : st) {
        nmod_poly_interpolate_nmod_vec(f, xs.data(), ys.data(), n + 1);
        benchmark::DoNotOptimize(f->coeffs);
    }
    nmod_poly_clear(f);
}
#endif

// ---- Dionvar: n monic random factors of degree d, c of degree nd - 1 ----

struct DionCase {
    int n, d, dc;
    int64_t p;
    std::vector<int64_t> F, c, P, S, W, out;
    std::vector<int> Sdeg;
    // dc = n * d - 1 is the largest degree for which the solution with parts of degree below d
    // exists for any c. Factor j takes d + 1 words of F, starting at j * (d + 1), with its leading
    // 1 last.
    DionCase(int n_, int d_, int64_t p_) : n(n_), d(d_), dc(n_ * d_ - 1), p(p_) {
        Gen g;
        F.assign(n * (d + 1), 0);
        for (int j = 0; j < n; ++j) {
            for (int i = 0; i < d; ++i) F[j * (d + 1) + i] = g.next(p);
            F[j * (d + 1) + d] = 1;
        }
        c.resize(dc + 1);
        for (auto& v : c) v = g.next(p);
        // The size equals the sum of k * d + 1 for k = 1 to n - 1, room for polynomials of degrees
        // d, 2d up to (n - 1)d. For n = 4 and d = 8 it is 3 + 48 = 51.
        P.assign((n - 1) + d * n * (n - 1) / 2, 0);
        S.assign((n - 1) * (dc + 1), 0);
        Sdeg.assign(n, 0);
        // One buffer serves the two set-up calls and the solve, so it takes the largest of three
        // bounds. For n = 2 and d = 8 these are 77, 72 and 118.
        W.assign(std::max({d + 5 + 4 * n * d, 4 * n * (d + 1), 2 * (d + dc + 2 * n * d + 4)}), 0);
        out.assign(n * (d + 1), 0);
        // Must precede generateGcdexS, which reads P. The inverses exist only for pairwise coprime
        // factors, so a non-zero return stops the set-up.
        if (MODP_BENCH_FN(kLib, MultiEEA)(F.data(), d, n, P.data(), W.data(), p) != 0)
            modp::bench::mismatch("the random factors are not coprime");
        MODP_BENCH_FN(kLib, generateGcdexS)(F.data(), n, d, P.data(), dc, S.data(), Sdeg.data(), W.data(), p);
    }
    // Leaves the solution in out, with the d coefficients of part j starting at j * d.
    // dionvar_flint uses it for its check.
    void solve() {
        int64_t counter = 0;
        MODP_BENCH_FN(kLib, Dionvar)
        (F.data(), n, d, c.data(), dc, P.data(), S.data(), Sdeg.data(), W.data(), out.data(), p, &counter);
    }
};

void dionvar_ours(benchmark::State& st, int n, int d, int64_t p) {
    DionCase dc(n, d, p);
    auto dion = MODP_BENCH_FN(kLib, Dionvar);
    int64_t counter = 0;
    for (auto _ : st) {
        // The factors, tables and right-hand side are the same in each iteration, and the scratch
        // is the one from set-up, so the loop allocates nothing itself.
        dion(dc.F.data(), n, d, dc.c.data(), dc.dc, dc.P.data(), dc.S.data(), dc.Sdeg.data(), dc.W.data(),
             dc.out.data(), p, &counter);
        benchmark::DoNotOptimize(dc.out.data());
    }
}

#ifdef MODP_HAVE_FLINT
void dionvar_flint(benchmark::State& st, int n, int d, int64_t p) {
    DionCase dc(n, d, p);
    dc.solve();
    std::vector<nmod_poly_struct> f(n), s(n), sigma(n);
    nmod_poly_t c, r, cof;
    nmod_poly_init(c, p), nmod_poly_init(r, p), nmod_poly_init(cof, p);
    for (int i = 0; i <= dc.dc; ++i) nmod_poly_set_coeff_ui(c, i, dc.c[i]);
    for (int j = 0; j < n; ++j) {
        nmod_poly_init(&f[j], p), nmod_poly_init(&s[j], p), nmod_poly_init(&sigma[j], p);
        for (int i = 0; i <= d; ++i) nmod_poly_set_coeff_ui(&f[j], i, dc.F[j * (d + 1) + i]);
    }
    for (int j = 0; j < n; ++j) {
        // Forms the product of all factors except f_j, reduces it to degree below d and inverts it
        // mod f_j. DionCase has already established coprimality, so the inverse exists. This costs
        // about n^2 multiplications and is not timed.
        nmod_poly_one(cof);
        for (int i = 0; i < n; ++i)
            if (i != j) nmod_poly_mul(cof, cof, &f[i]);
        nmod_poly_rem(cof, cof, &f[j]);
        nmod_poly_invmod(&s[j], cof, &f[j]);
    }
    auto run = [&] {
        for (int j = 0; j < n; ++j) {
            nmod_poly_rem(r, c, &f[j]);
            // Modulo f_j only the term with sigma_j survives in the sum of sigma_i times cofactor
            // i, so multiplying c by the inverse cofactor isolates it. For n = 2 the solved
            // equation is sigma_0 * f_1 + sigma_1 * f_0 = c.
            nmod_poly_mulmod(&sigma[j], r, &s[j], &f[j]);
        }
    };
    run();
    // The solution with parts of degree below d is unique, which allows an exact comparison. Our
    // parts are packed d words apart, although the factors in F are d + 1 apart.
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < d; ++i)
            if (nmod_poly_get_coeff_ui(&sigma[j], i) != static_cast<ulong>(dc.out[j * d + i]))
                modp::bench::mismatch("Dionvar");
    for (auto _ : st) {
        run();
        benchmark::DoNotOptimize(sigma.data());
    }
    for (int j = 0; j < n; ++j) nmod_poly_clear(&f[j]), nmod_poly_clear(&s[j]), nmod_poly_clear(&sigma[j]);
    nmod_poly_clear(c), nmod_poly_clear(r), nmod_poly_clear(cof);
}
#endif

int register_all() {
    using benchmark::RegisterBenchmark;
    for (const auto& pr : kPrimes) {
        const int64_t p = pr.p;
        const std::string pl = pr.label;
        for (int d : {8, 16, 32, 64, 128, 256}) {
            // The label gives degree bounds, so 8x8 means operands of 9 by 9 coefficients.
            const std::string sz = "/" + pl + "/" + std::to_string(d) + "x" + std::to_string(d);
            RegisterBenchmark(("polmulbivar/ours" + sz).c_str(),
                              [=](benchmark::State& s) { polmulbivar_ours(s, d, p); });
#ifdef MODP_HAVE_FLINT
            RegisterBenchmark(("polmulbivar/flint" + sz).c_str(),
                              [=](benchmark::State& s) { polmulbivar_flint(s, d, p); });
            RegisterBenchmark(("polmulbivar/flint_mpoly" + sz).c_str(),
                              [=](benchmark::State& s) { polmulbivar_flint_mpoly(s, d, p); });
#endif
        }
        for (int n : {16, 32, 64, 128, 256, 512}) {
            const std::string sz = "/" + pl + "/" + std::to_string(n);
            RegisterBenchmark(("laginterp/ours" + sz).c_str(),
                              [=](benchmark::State& s) { laginterp_ours(s, n, p); });
#ifdef MODP_HAVE_FLINT
            RegisterBenchmark(("laginterp/flint" + sz).c_str(),
                              [=](benchmark::State& s) { laginterp_flint(s, n, p); });
#endif
        }
        for (int n : {2, 4, 8, 16})
            for (int d : {8, 16, 32, 64}) {
                // Here the label is the number of factors by their degree: 4x16 is four factors of
                // degree 16 with c of degree 63.
                const std::string sz = "/" + pl + "/" + std::to_string(n) + "x" + std::to_string(d);
                RegisterBenchmark(("dionvar/ours" + sz).c_str(),
                                  [=](benchmark::State& s) { dionvar_ours(s, n, d, p); });
#ifdef MODP_HAVE_FLINT
                RegisterBenchmark(("dionvar/flint" + sz).c_str(),
                                  [=](benchmark::State& s) { dionvar_flint(s, n, d, p); });
#endif
            }
    }
    modp::bench::note_missing_peers();
    return 0;
}
// Forces the registration to run before main parses its options and starts the benchmarks.
const int registered = register_all();

}  // namespace

BENCHMARK_MAIN();
