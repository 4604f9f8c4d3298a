// Dense univariate polynomials: product, square, division (degree 2n by n), GCD (two degree-n
// inputs with a common factor of degree n/2), extended GCD and inverse modulo a polynomial,
// beside FLINT's nmod_poly and NTL's zz_pX in the same run. Every benchmark first checks that
// our result equals the peer's. Ours is reached through libhensel2, as a host reaches it; the
// routines that work in place get fresh copies of their inputs inside the timed loop. Each case
// cycles through many different inputs, so that no implementation is timed on a branch history
// learnt from inputs repeated (a modular inverse that branches on its quotients otherwise looks
// much faster than it is on fresh data).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "modp/libgcd8.h"
#include "modp/libhensel2.h"
#include "support/cases.h"
#include "support/loader.h"

#ifdef MODP_HAVE_FLINT
#include <flint/nmod_poly.h>
#include <flint/nmod_poly_factor.h>
#endif
#ifdef MODP_HAVE_NTL
#include <NTL/lzz_pX.h>
#include <NTL/lzz_pXFactoring.h>
#endif

namespace {

using Poly = std::vector<int64_t>;
const char* kLib = "libhensel2";

struct Prime {
    const char* label;
    int64_t p;
};
const Prime kPrimes[] = {{"p31", 2147483647LL}, {"p62", 4611686018427387847LL}};
const int kDegrees[] = {8, 16, 32, 64, 96, 128, 192, 256, 384, 512, 1024, 2048, 4096, 8192, 16384};
// Distinct inputs per case: enough that the branch outcomes of one pass over them (the Euclidean
// inverses branch on their quotients) are far more than a branch predictor keeps.
int variants(int n) { return std::max(16, 2048 / n); }

using Gen = modp::bench::Xorshift;

Poly random_poly(Gen& g, int d, int64_t p) {
    Poly a(d + 1);
    for (auto& c : a) c = g.below(p);
    if (a[d] == 0) a[d] = 1;
    return a;
}

Poly product(const Poly& a, const Poly& b, int64_t p) {
    Poly c(a.size() + b.size() - 1);
    MODP_BENCH_FN(kLib, polmul64s)
    (a.data(), b.data(), c.data(), static_cast<int>(a.size()) - 1, static_cast<int>(b.size()) - 1, p);
    return c;
}

enum class Op { Mul, Sqr, Div, Gcd, GcdExt, ModInv, Roots };
const char* op_name(Op op) {
    switch (op) {
        case Op::Mul:
            return "mul";
        case Op::Sqr:
            return "sqr";
        case Op::Div:
            return "div";
        case Op::Gcd:
            return "gcd";
        case Op::GcdExt:
            return "gcdext";
        case Op::ModInv:
            return "modinv";
        case Op::Roots:
            return "roots";
    }
    return "?";
}

// The operands of one case: A and B of degree n (mul, sqr uses A), A of degree 2n and B of
// degree n (div), G*U and G*V with deg G = n/2 (gcd, gcdext), A of degree n - 1 modulo B of
// degree n (modinv), the product of n distinct linear factors z - r (roots, A).
struct Case {
    Op op;
    int64_t p;
    int n;
    Poly A, B;
};

Case make_case(Op op, int64_t p, int n, int variant) {
    Gen g{0x9E3779B97F4A7C15ULL ^ (static_cast<uint64_t>(n) << 20) ^ (static_cast<uint64_t>(variant) << 40) ^
          static_cast<uint64_t>(op)};
    Case c{op, p, n, {}, {}};
    switch (op) {
        case Op::Mul:
        case Op::Sqr:
            c.A = random_poly(g, n, p);
            c.B = random_poly(g, n, p);
            break;
        case Op::Div:
            c.A = random_poly(g, 2 * n, p);
            c.B = random_poly(g, n, p);
            break;
        case Op::Gcd:
        case Op::GcdExt: {
            const Poly G = random_poly(g, n / 2, p);
            c.A = product(G, random_poly(g, n - n / 2, p), p);
            c.B = product(G, random_poly(g, n - n / 2, p), p);
            break;
        }
        case Op::ModInv:
            c.A = random_poly(g, n - 1, p);
            c.B = random_poly(g, n, p);
            break;
        case Op::Roots: {
            // Distinct non-zero roots, multiplied together pairwise up a product tree.
            std::vector<int64_t> r;
            while (static_cast<int>(r.size()) < n) {
                const int64_t x = 1 + g.below(p - 1);
                if (std::find(r.begin(), r.end(), x) == r.end()) r.push_back(x);
            }
            std::vector<Poly> level;
            for (int64_t x : r) level.push_back({p - x, 1});
            while (level.size() > 1) {
                std::vector<Poly> up;
                for (size_t i = 0; i + 1 < level.size(); i += 2)
                    up.push_back(product(level[i], level[i + 1], p));
                if (level.size() % 2) up.push_back(level.back());
                level = std::move(up);
            }
            c.A = level[0];
            break;
        }
    }
    return c;
}

int deg(const Poly& a) { return static_cast<int>(a.size()) - 1; }

// Our results, one list of polynomials per operation, in the order the peers give them.
struct Ours {
    std::vector<Poly> results;
};

// Scratch arrays of ours, allocated once per benchmark.
struct Work {
    Poly a, b, g, s, t, w;
    explicit Work(const Case& c) {
        const size_t l = std::max(c.A.size(), c.B.size()) + 1;
        a.resize(2 * l + 2);
        b.resize(2 * l + 2);
        g.resize(2 * l + 2);
        s.resize(2 * l + 2);
        t.resize(2 * l + 2);
        w.resize(6 * l + 6);
    }
};

// One call of ours on c; fills out when it is given.
inline void run_ours(const Case& c, Work& w, std::vector<Poly>* out) {
    static auto mul = MODP_BENCH_FN(kLib, polmul64s);
    static auto sqr = MODP_BENCH_FN(kLib, polsqr64s);
    static auto div = MODP_BENCH_FN(kLib, poldiv64s);
    static auto gcd = MODP_BENCH_FN(kLib, polgcd64s);
    static auto gcdext = MODP_BENCH_FN(kLib, polgcdext64s);
    static auto modinv = MODP_BENCH_FN(kLib, polmodinv64s);
    // libgcd8's copy prints nothing and reads no clock; the algorithm is the same in every library.
    static auto roots = MODP_BENCH_FN("libgcd8", polroots64s);
    const int dA = deg(c.A), dB = deg(c.B);
    const int64_t p = c.p;
    switch (c.op) {
        case Op::Mul: {
            const int d = mul(c.A.data(), c.B.data(), w.g.data(), dA, dB, p);
            if (out) out->push_back(Poly(w.g.begin(), w.g.begin() + (d + 1)));
            break;
        }
        case Op::Sqr: {
            const int d = sqr(c.A.data(), w.g.data(), dA, p);
            if (out) out->push_back(Poly(w.g.begin(), w.g.begin() + (d + 1)));
            break;
        }
        case Op::Div: {
            std::memcpy(w.a.data(), c.A.data(), c.A.size() * sizeof(int64_t));
            const int r = div(w.a.data(), c.B.data(), dA, dB, p);
            if (out) {
                out->push_back(Poly(w.a.begin() + dB, w.a.begin() + (dA + 1)));
                out->push_back(Poly(w.a.begin(), w.a.begin() + (r + 1)));
            }
            break;
        }
        case Op::Gcd: {
            std::memcpy(w.a.data(), c.A.data(), c.A.size() * sizeof(int64_t));
            std::memcpy(w.b.data(), c.B.data(), c.B.size() * sizeof(int64_t));
            const int d = gcd(w.a.data(), w.b.data(), dA, dB, p);
            if (out) out->push_back(Poly(w.a.begin(), w.a.begin() + (d + 1)));
            break;
        }
        case Op::GcdExt: {
            std::memcpy(w.a.data(), c.A.data(), c.A.size() * sizeof(int64_t));
            std::memcpy(w.b.data(), c.B.data(), c.B.size() * sizeof(int64_t));
            int dG, dS, dT;
            gcdext(w.a.data(), w.b.data(), dA, dB, w.g.data(), w.s.data(), w.t.data(), &dG, &dS, &dT,
                   w.w.data(), p);
            if (out) {
                out->push_back(Poly(w.g.begin(), w.g.begin() + (dG + 1)));
                out->push_back(Poly(w.s.begin(), w.s.begin() + (dS + 1)));
                out->push_back(Poly(w.t.begin(), w.t.begin() + (dT + 1)));
            }
            break;
        }
        case Op::ModInv: {
            const int d = modinv(c.A.data(), c.B.data(), dA, dB, w.g.data(), w.s.data(), w.w.data(), p);
            if (out) out->push_back(d < 0 ? Poly{-1} : Poly(w.s.begin(), w.s.begin() + (d + 1)));
            break;
        }
        case Op::Roots: {
            std::memcpy(w.a.data(), c.A.data(), c.A.size() * sizeof(int64_t));
            const int k = roots(w.a.data(), dA, w.g.data(), w.w.data(), p);
            if (out) {
                Poly r(w.g.begin(), w.g.begin() + k);
                std::sort(r.begin(), r.end());  // the peers list the roots in orders of their own
                out->push_back(r);
            }
            break;
        }
    }
}

std::string case_name(const Case& c, const char* impl, const char* label) {
    return std::string(op_name(c.op)) + "/" + impl + "/" + label + "/" + std::to_string(c.n);
}

using Cases = std::vector<Case>;  // the variants of one case

void bench_ours(benchmark::State& st, const Cases& cs) {
    Work w(cs.back());
    size_t k = 0;
    for (auto _ : st) {
        run_ours(cs[k], w, nullptr);
        k = k + 1 == cs.size() ? 0 : k + 1;
        benchmark::DoNotOptimize(w.g.data());
        benchmark::DoNotOptimize(w.a.data());
        benchmark::ClobberMemory();
    }
}

std::vector<Poly> ours_results(const Case& c) {
    Work w(c);
    std::vector<Poly> out;
    run_ours(c, w, &out);
    return out;
}

// A peer's benchmark body: run(k) computes case k with the peer, results() reads back what
// that call produced, checked against ours before the calls are timed.
template <class Run, class Results>
void check_then_time(benchmark::State& st, const Cases& cs, const char* peer, Run run, Results results) {
    modp::bench::check_then_time(
        st, cs.size(), run, [&](size_t k) { return results() == ours_results(cs[k]); },
        [&](size_t k) { return case_name(cs[k], peer, std::to_string(cs[k].p).c_str()); });
}

#ifdef MODP_HAVE_FLINT
struct FlintPoly {
    nmod_poly_t f;
    FlintPoly(int64_t p) { nmod_poly_init(f, static_cast<mp_limb_t>(p)); }
    FlintPoly(const Poly& a, int64_t p) : FlintPoly(p) {
        for (size_t i = 0; i < a.size(); ++i)
            nmod_poly_set_coeff_ui(f, static_cast<slong>(i), static_cast<ulong>(a[i]));
    }
    ~FlintPoly() { nmod_poly_clear(f); }
    Poly get() const {
        Poly a(static_cast<size_t>(nmod_poly_length(f)));
        for (size_t i = 0; i < a.size(); ++i)
            a[i] = static_cast<int64_t>(nmod_poly_get_coeff_ui(f, static_cast<slong>(i)));
        return a;
    }
};

void bench_flint(benchmark::State& st, const Cases& cs) {
    const int64_t p = cs[0].p;
    const Op op = cs[0].op;
    std::vector<FlintPoly> A, B;
    A.reserve(cs.size());
    B.reserve(cs.size());
    for (const Case& c : cs) {
        A.emplace_back(c.A, p);
        B.emplace_back(c.B, p);
    }
    FlintPoly R1(p), R2(p), R3(p);
    nmod_poly_factor_t fac;
    nmod_poly_factor_init(fac);
    struct FactorOwner {
        nmod_poly_factor_struct* f;
        ~FactorOwner() { nmod_poly_factor_clear(f); }
    } owner{fac};
    auto run = [&](size_t k) {
        const nmod_poly_struct *a = A[k].f, *b = B[k].f;
        switch (op) {
            case Op::Mul:
                nmod_poly_mul(R1.f, a, b);
                break;
            case Op::Sqr:
                nmod_poly_mul(R1.f, a, a);
                break;
            case Op::Div:
                nmod_poly_divrem(R1.f, R2.f, a, b);
                break;
            case Op::Gcd:
                nmod_poly_gcd(R1.f, a, b);
                break;
            case Op::GcdExt:
                nmod_poly_xgcd(R1.f, R2.f, R3.f, a, b);
                break;
            case Op::ModInv:
                if (!nmod_poly_invmod(R1.f, a, b)) nmod_poly_set_coeff_ui(R1.f, 0, p - 1);
                break;
            case Op::Roots:
                nmod_poly_roots(fac, a, 0);
                break;
        }
    };
    check_then_time(st, cs, "flint", run, [&] {
        if (op == Op::Roots) {
            Poly r;
            for (slong i = 0; i < fac->num; ++i)
                r.push_back(static_cast<int64_t>((p - nmod_poly_get_coeff_ui(fac->p + i, 0)) % p));
            std::sort(r.begin(), r.end());
            return std::vector<Poly>{r};
        }
        std::vector<Poly> theirs = {R1.get()};
        if (op == Op::Div || op == Op::GcdExt) theirs.push_back(R2.get());
        if (op == Op::GcdExt) theirs.push_back(R3.get());
        return theirs;
    });
}
#endif

#ifdef MODP_HAVE_NTL
NTL::zz_pX to_ntl(const Poly& a) {
    NTL::zz_pX f;
    for (size_t i = 0; i < a.size(); ++i)
        NTL::SetCoeff(f, static_cast<long>(i), NTL::to_zz_p(static_cast<long>(a[i])));
    return f;
}
Poly from_ntl(const NTL::zz_pX& f) {
    Poly a(static_cast<size_t>(NTL::deg(f) + 1));
    for (size_t i = 0; i < a.size(); ++i) a[i] = NTL::rep(NTL::coeff(f, static_cast<long>(i)));
    return a;
}

void bench_ntl(benchmark::State& st, const Cases& cs) {
    const int64_t p = cs[0].p;
    const Op op = cs[0].op;
    if (p >= NTL_SP_BOUND) {
        st.SkipWithError("NTL's zz_p moduli stop below 2^NTL_SP_NBITS");
        return;
    }
    NTL::zz_pPush push(p);
    std::vector<NTL::zz_pX> A, B;
    for (const Case& c : cs) {
        A.push_back(to_ntl(c.A));
        B.push_back(to_ntl(c.B));
    }
    NTL::zz_pX R1, R2, R3;
    NTL::vec_zz_p roots;
    auto run = [&](size_t k) {
        const NTL::zz_pX &a = A[k], &b = B[k];
        switch (op) {
            case Op::Mul:
                NTL::mul(R1, a, b);
                break;
            case Op::Sqr:
                NTL::sqr(R1, a);
                break;
            case Op::Div:
                NTL::DivRem(R1, R2, a, b);
                break;
            case Op::Gcd:
                NTL::GCD(R1, a, b);
                break;
            case Op::GcdExt:
                NTL::XGCD(R1, R2, R3, a, b);
                break;
            case Op::ModInv:
                NTL::InvMod(R1, a, b);
                break;
            case Op::Roots:
                NTL::FindRoots(roots, a);
                break;
        }
    };
    check_then_time(st, cs, "ntl", run, [&] {
        if (op == Op::Roots) {
            Poly r;
            for (long i = 0; i < roots.length(); ++i) r.push_back(NTL::rep(roots[i]));
            std::sort(r.begin(), r.end());
            return std::vector<Poly>{r};
        }
        std::vector<Poly> theirs = {from_ntl(R1)};
        if (op == Op::Div || op == Op::GcdExt) theirs.push_back(from_ntl(R2));
        if (op == Op::GcdExt) theirs.push_back(from_ntl(R3));
        return theirs;
    });
}
#endif

// The degrees of each operation: kDegrees up to its largest, and for the GCDs the points between
// the powers of two from 768 up as well, where the half-GCD's transforms and recursion change size.
std::vector<int> degrees_of(Op op);

// The largest degree of each operation.
int max_degree(Op op) {
    switch (op) {
        case Op::Mul:
        case Op::Sqr:
        case Op::Div:
            return 16384;
        case Op::Roots:
            return 4096;
        default:
            return 8192;
    }
}

// Taylor shifts A(x) -> A(x + a), degree n, through libgcd8's poltranslate64s (the library that
// exports it) beside FLINT's nmod_poly_taylor_shift; NTL has none. Each case cycles through
// variants(n) pairs (A, a).
struct ShiftCase {
    Poly A;
    int64_t a;
};
using ShiftCases = std::vector<ShiftCase>;

ShiftCases shift_cases(int64_t p, int n) {
    ShiftCases cs;
    for (int v = 0; v < variants(n); ++v) {
        Gen g{0x7A11C0FFEEULL ^ (static_cast<uint64_t>(n) << 20) ^ (static_cast<uint64_t>(v) << 40)};
        cs.push_back({random_poly(g, n, p), static_cast<int64_t>(g.below(p))});
    }
    return cs;
}

Poly shift_ours(const ShiftCase& c, int64_t p) {
    Poly B(c.A.size());
    MODP_BENCH_FN("libgcd8", poltranslate64s)(c.A.data(), static_cast<int>(c.A.size()) - 1, c.a, B.data(), p);
    return B;
}

void bench_shift_ours(benchmark::State& st, const ShiftCases& cs, int64_t p) {
    auto shift = MODP_BENCH_FN("libgcd8", poltranslate64s);
    Poly B(cs[0].A.size());
    size_t k = 0;
    for (auto _ : st) {
        shift(cs[k].A.data(), static_cast<int>(cs[k].A.size()) - 1, cs[k].a, B.data(), p);
        k = k + 1 == cs.size() ? 0 : k + 1;
        benchmark::DoNotOptimize(B.data());
        benchmark::ClobberMemory();
    }
}

#ifdef MODP_HAVE_FLINT
void bench_shift_flint(benchmark::State& st, const ShiftCases& cs, int64_t p) {
    std::vector<FlintPoly> A;
    A.reserve(cs.size());
    for (const ShiftCase& c : cs) A.emplace_back(c.A, p);
    FlintPoly R(p);
    auto run = [&](size_t k) { nmod_poly_taylor_shift(R.f, A[k].f, static_cast<mp_limb_t>(cs[k].a)); };
    modp::bench::check_then_time(
        st, cs.size(), run,
        [&](size_t k) {
            Poly want = shift_ours(cs[k], p), got = R.get();
            while (!want.empty() && want.back() == 0) want.pop_back();
            return got == want;
        },
        [&](size_t k) {
            return "taylor_shift/flint/" + std::to_string(p) + "/" + std::to_string(cs[k].A.size() - 1);
        });
}
#endif

void register_shifts() {
    static std::vector<ShiftCases> cases;
    cases.reserve(2 * std::size(kDegrees));
    for (const auto& pr : kPrimes)
        for (int n : kDegrees) {
            cases.push_back(shift_cases(pr.p, n));
            const ShiftCases* c = &cases.back();
            const int64_t p = pr.p;
            const std::string suffix = std::string("/") + pr.label + "/" + std::to_string(n);
            benchmark::RegisterBenchmark(("taylor_shift/ours" + suffix).c_str(),
                                         [c, p](benchmark::State& s) { bench_shift_ours(s, *c, p); });
#ifdef MODP_HAVE_FLINT
            benchmark::RegisterBenchmark(("taylor_shift/flint" + suffix).c_str(),
                                         [c, p](benchmark::State& s) { bench_shift_flint(s, *c, p); });
#endif
        }
}

// Values of a degree-n polynomial at kEvalPoints residues: libgcd8's polmultieval64s (the
// points four at a time) beside poleval64s called at one point after the other (what it is
// compared with in the tests) and FLINT's nmod_poly_evaluate_nmod_vec. Each case cycles through
// variants(n) polynomials and point sets.
constexpr int kEvalPoints = 256;

struct EvalCase {
    Poly A, X;
};
using EvalCases = std::vector<EvalCase>;

EvalCases eval_cases(int64_t p, int n) {
    EvalCases cs;
    for (int v = 0; v < variants(n); ++v) {
        Gen g{0xE7A1CA5EULL ^ (static_cast<uint64_t>(n) << 20) ^ (static_cast<uint64_t>(v) << 40)};
        Poly X(kEvalPoints);
        for (auto& x : X) x = static_cast<int64_t>(g.below(p));
        cs.push_back({random_poly(g, n, p), std::move(X)});
    }
    return cs;
}

template <class Eval>
void bench_eval(benchmark::State& st, const EvalCases& cs, Eval eval) {
    Poly Y(kEvalPoints);
    size_t k = 0;
    for (auto _ : st) {
        eval(cs[k], Y.data());
        k = k + 1 == cs.size() ? 0 : k + 1;
        benchmark::DoNotOptimize(Y.data());
        benchmark::ClobberMemory();
    }
    st.counters["ns_per_muladd"] =
        benchmark::Counter(static_cast<double>(kEvalPoints) * static_cast<double>(cs[0].A.size() - 1),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

#ifdef MODP_HAVE_FLINT
void bench_eval_flint(benchmark::State& st, const EvalCases& cs, int64_t p) {
    std::vector<FlintPoly> A;
    A.reserve(cs.size());
    for (const EvalCase& c : cs) A.emplace_back(c.A, p);
    std::vector<std::vector<mp_limb_t>> X;
    for (const EvalCase& c : cs) X.emplace_back(c.X.begin(), c.X.end());
    std::vector<mp_limb_t> Y(kEvalPoints);
    auto multi = MODP_BENCH_FN("libgcd8", polmultieval64s);
    auto run = [&](size_t k) { nmod_poly_evaluate_nmod_vec(Y.data(), A[k].f, X[k].data(), kEvalPoints); };
    modp::bench::check_then_time(
        st, cs.size(), run,
        [&](size_t k) {
            Poly want(kEvalPoints);
            multi(cs[k].A.data(), static_cast<int>(cs[k].A.size()) - 1, cs[k].X.data(), want.data(),
                  kEvalPoints, p);
            return std::equal(want.begin(), want.end(), Y.begin(),
                              [](int64_t a, mp_limb_t b) { return static_cast<mp_limb_t>(a) == b; });
        },
        [&](size_t k) {
            return "multieval/flint/" + std::to_string(p) + "/" + std::to_string(cs[k].A.size() - 1);
        });
}
#endif

void register_multieval() {
    static std::vector<EvalCases> cases;
    const int degrees[] = {64, 512, 2048, 8192};
    cases.reserve(2 * std::size(degrees));
    for (const auto& pr : kPrimes)
        for (int n : degrees) {
            cases.push_back(eval_cases(pr.p, n));
            const EvalCases* c = &cases.back();
            const int64_t p = pr.p;
            const std::string suffix = std::string("/") + pr.label + "/" + std::to_string(n);
            benchmark::RegisterBenchmark(("multieval/ours" + suffix).c_str(), [c, p](benchmark::State& s) {
                auto multi = MODP_BENCH_FN("libgcd8", polmultieval64s);
                bench_eval(s, *c, [&](const EvalCase& e, int64_t* Y) {
                    multi(e.A.data(), static_cast<int>(e.A.size()) - 1, e.X.data(), Y, kEvalPoints, p);
                });
            });
            benchmark::RegisterBenchmark(
                ("multieval/one_by_one" + suffix).c_str(), [c, p](benchmark::State& s) {
                    auto eval = MODP_BENCH_FN("libgcd8", poleval64s);
                    bench_eval(s, *c, [&](const EvalCase& e, int64_t* Y) {
                        for (int i = 0; i < kEvalPoints; ++i)
                            Y[i] = eval(e.A.data(), static_cast<int>(e.A.size()) - 1, e.X[i], p);
                    });
                });
#ifdef MODP_HAVE_FLINT
            benchmark::RegisterBenchmark(("multieval/flint" + suffix).c_str(),
                                         [c, p](benchmark::State& s) { bench_eval_flint(s, *c, p); });
#endif
        }
}

std::vector<int> degrees_of(Op op) {
    std::vector<int> v;
    for (int n : kDegrees)
        if (n <= max_degree(op)) v.push_back(n);
    if (op == Op::Gcd || op == Op::GcdExt || op == Op::ModInv) {
        for (int n : {768, 1536, 3072, 6144}) v.push_back(n);
        std::sort(v.begin(), v.end());
    }
    return v;
}

int register_all() {
    static std::vector<Cases> cases;
    cases.reserve(7 * 2 * (std::size(kDegrees) + 4));
    for (Op op : {Op::Mul, Op::Sqr, Op::Div, Op::Gcd, Op::GcdExt, Op::ModInv, Op::Roots})
        for (const auto& pr : kPrimes)
            for (int n : degrees_of(op)) {
                Cases cs;
                // A root finding costs many products: fewer of its inputs keep the start-up short.
                const int nv = op == Op::Roots ? std::max(4, 512 / n) : variants(n);
                for (int v = 0; v < nv; ++v) cs.push_back(make_case(op, pr.p, n, v));
                cases.push_back(std::move(cs));
                const Cases* c = &cases.back();
                benchmark::RegisterBenchmark(case_name(c->front(), "ours", pr.label).c_str(),
                                             [c](benchmark::State& s) { bench_ours(s, *c); });
#ifdef MODP_HAVE_FLINT
                benchmark::RegisterBenchmark(case_name(c->front(), "flint", pr.label).c_str(),
                                             [c](benchmark::State& s) { bench_flint(s, *c); });
#endif
#ifdef MODP_HAVE_NTL
                benchmark::RegisterBenchmark(case_name(c->front(), "ntl", pr.label).c_str(),
                                             [c](benchmark::State& s) { bench_ntl(s, *c); });
#endif
            }
    register_shifts();
    register_multieval();
    modp::bench::note_missing_peers();
    return 0;
}
const int registered = register_all();

}  // namespace

BENCHMARK_MAIN();
