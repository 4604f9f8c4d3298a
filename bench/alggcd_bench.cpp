// GCDs over a finite field GF(p^f) = Z_p[z]/(M), M irreducible of degree f: two degree-d inputs
// with a common factor of degree d/2, beside FLINT's fq_nmod_poly_gcd (its context built from the
// same M) and NTL's zz_pEX GCD in the same run. Every peer's result is first checked equal to
// ours. Ours is reached through libhensel2 as a host reaches it: alggcd64s in z-coordinates
// ("ours"), and alggcdphi64s with Phi = PhiInv = the identity ("phi"), whose difference is the
// cost of the two conversions (a matrix-vector product costs the same whatever its entries).
// The in-place routines get fresh copies of their inputs inside the timed loop, and each case
// cycles through many inputs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "modp/libhensel2.h"
#include "support/cases.h"
#include "support/loader.h"

#ifdef MODP_HAVE_FLINT
#include <flint/fq_nmod_poly.h>
#endif
#ifdef MODP_HAVE_NTL
#include <NTL/lzz_pEX.h>
#endif

namespace {

using Poly = std::vector<int64_t>;
// Builds reproducible pairs of polynomials over K and times several GCD routines on them. During
// static initialisation register_all draws one modulus per prime and degree f, makes the cases and
// registers benchmarks that point into them; the bodies run later, from main. An element of K is f
// residues in [0, p), lowest power of z first, and a KPoly lists its elements lowest degree first.
// Laid flattens a case once, and run_ours copies it into Work before a call because the GCD is
// left in the input buffer. Peer bodies convert the same cases and go through check_then_time,
// which compares them with ours_result.
const char* kLib = "libhensel2";

struct Prime {
    const char* label;
    int64_t p;
};
const Prime kPrimes[] = {{"p31", 2147483647LL}, {"p62", 4611686018427387847LL}};
const int kDegreesOfM[] = {2, 4, 8};
const int kDegrees[] = {8, 32, 128};
// Gives 256, 64 and 16 variants for d = 8, 32 and 128, so one cycle covers about 2048 coefficients
// per operand whatever the degree.
int variants(int d) { return std::max(16, 2048 / d); }

using Gen = modp::bench::Xorshift;

// Returns -1 for a zero or empty polynomial. High zero words are allowed, so size() - 1 is only an
// upper bound on the degree.
int deg(const Poly& a) {
    int d = static_cast<int>(a.size()) - 1;
    while (d >= 0 && a[d] == 0) --d;
    return d;
}

// Products and remainders mod p by our own exports (set-up only, never timed).
Poly mul(const Poly& a, const Poly& b, int64_t p) {
    // With a degree of -1 the size formula below would be wrong: degrees -1 and 3 would give 3
    // words for a zero product. The empty vector stands for zero instead.
    if (deg(a) < 0 || deg(b) < 0) return {};
    Poly c(deg(a) + deg(b) + 1);
    MODP_BENCH_FN(kLib, polmul64s)(a.data(), b.data(), c.data(), deg(a), deg(b), p);
    return c;
}
// Takes a by value because the division overwrites its dividend. The remainder is left in the low
// r + 1 words, and anything above them is cut off; a zero remainder becomes the empty vector.
Poly rem(Poly a, const Poly& m, int64_t p) {
    const int r = MODP_BENCH_FN(kLib, poldiv64s)(a.data(), m.data(), deg(a), deg(m), p);
    a.resize(std::max(r + 1, 0));
    return a;
}
Poly sub(Poly a, const Poly& b, int64_t p) {
    a.resize(std::max(a.size(), b.size()), 0);
    // Both inputs must be reduced. When a[i] < b[i], p - b[i] is added, which stays below p: for p
    // = 7, 2 - 5 becomes 2 + (7 - 5) = 4. High zeros are not trimmed, so the caller has to use deg
    // on the result.
    for (size_t i = 0; i < b.size(); ++i) a[i] = a[i] >= b[i] ? a[i] - b[i] : a[i] + (p - b[i]);
    return a;
}

// Ben-Or: M of degree f is irreducible iff gcd(z^(p^i) - z mod M, M) = 1 for i = 1..f/2.
bool irreducible(const Poly& M, int64_t p) {
    const int f = deg(M);
    // h starts as z and is raised to the p-th power mod M once per pass, so after pass i it holds
    // z^(p^i) mod M. Stopping at f / 2 is enough because a reducible M has an irreducible factor
    // of degree at most f / 2, and that factor divides z^(p^i) - z for i equal to its degree.
    Poly h = {0, 1}, W(2 * f + 2);
    for (int i = 1; i <= f / 2; ++i) {
        Poly r(f + 1, 0);
        h.resize(std::max<size_t>(h.size(), 1));
        const int dr =
            MODP_BENCH_FN(kLib, polpowmod64s)(h.data(), p, M.data(), deg(h), f, r.data(), W.data(), p);
        r.resize(dr + 1);
        h = r;
        // The GCD routine gets a copy of M because it works in place and M is needed again in the
        // next pass.
        Poly a = sub(h, {0, 1}, p), b = M;
        // A zero difference means that M itself divides z^(p^i) - z with i < f, so M is reducible;
        // the GCD call is skipped because it would get a zero operand.
        if (deg(a) < 0) return false;
        a.resize(f + 1, 0);
        if (MODP_BENCH_FN(kLib, polgcd64s)(b.data(), a.data(), f, deg(a), p) > 0) return false;
    }
    return true;
}

// Draws random monic polynomials until one passes the test. About one in f monic polynomials of
// degree f is irreducible, so a few tries are expected for the degrees used here.
Poly irreducible_modulus(Gen& g, int f, int64_t p) {
    for (;;) {
        Poly M(f + 1);
        for (auto& c : M) c = g.below(p);
        M[f] = 1;
        if (irreducible(M, p)) return M;
    }
}

// A polynomial over K: d + 1 elements of f words each, all words defined.
using KPoly = std::vector<Poly>;

KPoly random_kpoly(Gen& g, int d, int f, int64_t p) {
    KPoly a(d + 1, Poly(f));
    for (auto& c : a)
        for (auto& w : c) w = g.below(p);
    // An all-zero leading element is replaced by 1, so the degree is exactly d. The product of two
    // such polynomials then has exactly the sum of their degrees, as K has no zero divisors.
    if (deg(a[d]) < 0) a[d][0] = 1;
    return a;
}

// Schoolbook product with a reduction mod M after each coefficient product. It is slow but runs
// only in set-up; both operands must be non-empty.
KPoly kmul(const KPoly& a, const KPoly& b, const Poly& M, int64_t p) {
    const int f = deg(M);
    KPoly c(a.size() + b.size() - 1, Poly(f, 0));
    for (size_t i = 0; i < a.size(); ++i)
        for (size_t j = 0; j < b.size(); ++j) {
            Poly t = rem(mul(a[i], b[j], p), M, p);
            for (int k = 0; k < f; ++k) {
                // rem trims its result, so t may have fewer than f words; the absent ones count as
                // 0.
                const int64_t x = k < static_cast<int>(t.size()) ? t[k] : 0;
                // Both summands are below p, so one subtraction reduces the sum: for p = 7, 5 + 4
                // = 9 becomes 2. The sum is at most 2p - 2, which fits int64_t even for the p62
                // prime, as that lies below 2^62.
                c[i + j][k] = c[i + j][k] + x >= p ? c[i + j][k] + x - p : c[i + j][k] + x;
            }
        }
    return c;
}

struct Case {
    int64_t p;
    int f, d;
    Poly M;
    KPoly A, B;
};

Case make_case(int64_t p, int f, int d, int variant, const Poly& M) {
    // The degree, the variant and f enter at separate bit positions, so no two cases over one
    // prime share a seed. The same seed always rebuilds the same case.
    Gen g{0x9E3779B97F4A7C15ULL ^ (static_cast<uint64_t>(d) << 20) ^ (static_cast<uint64_t>(variant) << 40) ^
          static_cast<uint64_t>(f)};
    const KPoly G = random_kpoly(g, d / 2, f, p);
    // Braced initialisers are evaluated left to right, so the cofactor of A is drawn before that
    // of B. A and B have degree d / 2 + (d - d / 2) = d and share G; their GCD can be larger if
    // the random cofactors have a common factor.
    return {p,
            f,
            d,
            M,
            kmul(G, random_kpoly(g, d - d / 2, f, p), M, p),
            kmul(G, random_kpoly(g, d - d / 2, f, p), M, p)};
}

using Cases = std::vector<Case>;  // the variants of one case, over the same M

// Gives names such as alggcd_f4/ours/p31/32, used both for registration and in mismatch messages.
std::string case_name(const Case& c, const char* impl, const char* label) {
    return "alggcd_f" + std::to_string(c.f) + "/" + impl + "/" + label + "/" + std::to_string(c.d);
}

// The inputs of one case laid out for our routines: words and z-degrees.
struct Laid {
    Poly A, B;
    std::vector<int> dAz, dBz;
    explicit Laid(const Case& c) {
        // Element i starts at word i * f, and its z-degree is -1 when it is zero. For f = 2 the
        // elements (3, 0) and (0, 5) become the words 3 0 0 5 with degrees 0 and 1.
        for (const auto& [from, to, dz] : {std::tuple{&c.A, &A, &dAz}, std::tuple{&c.B, &B, &dBz}})
            for (const Poly& e : *from) {
                to->insert(to->end(), e.begin(), e.end());
                dz->push_back(deg(e));
            }
    }
};

// Scratch of ours, allocated once per benchmark.
struct Work {
    // The sizes come from one case, so a Work serves only cases with the same d and f; run_ours
    // copies without checking this. Id is the f by f identity, passed as both conversion matrices.
    Poly a, b, G, Id;
    std::vector<int> dAz, dBz;
    explicit Work(const Case& c)
        : a((c.d + 1) * c.f), b((c.d + 1) * c.f), G(c.f + 1), Id(c.f * c.f, 0), dAz(c.d + 1), dBz(c.d + 1) {
        for (int i = 0; i < c.f; ++i) Id[i * c.f + i] = 1;
    }
};

enum class Ours { ZCoordinates, Phi };

// One call of ours; the gcd (full f-word coefficients) into out when it is given.
inline void run_ours(Ours kind, const Case& c, const Laid& in, Work& w, KPoly* out) {
    static auto gcd = MODP_BENCH_FN(kLib, alggcd64s);
    static auto gcdphi = MODP_BENCH_FN(kLib, alggcdphi64s);
    // The copies are part of the timed work. They are needed on each call because a later call on
    // the same case must start from unchanged input.
    std::memcpy(w.a.data(), in.A.data(), in.A.size() * sizeof(int64_t));
    std::memcpy(w.b.data(), in.B.data(), in.B.size() * sizeof(int64_t));
    int r;
    if (kind == Ours::ZCoordinates) {
        std::memcpy(w.dAz.data(), in.dAz.data(), in.dAz.size() * sizeof(int));
        std::memcpy(w.dBz.data(), in.dBz.data(), in.dBz.size() * sizeof(int));
        r = gcd(w.a.data(), c.d, w.dAz.data(), w.b.data(), c.d, w.dBz.data(), c.M.data(), c.f, w.G.data(),
                c.p);
    } else {
        r = gcdphi(w.a.data(), c.d, w.b.data(), c.d, c.M.data(), c.f, w.Id.data(), w.Id.data(), w.G.data(),
                   c.p);
    }
    // Timed calls pass no out and return here, so reading back the result and the check of r add
    // nothing to the measured loop.
    if (!out) return;
    out->clear();
    if (r < 0) modp::bench::mismatch(case_name(c, "ours", "zero divisor of an irreducible M"));
    for (int i = 0; i <= r; ++i) {
        Poly e(w.a.begin() + i * c.f, w.a.begin() + (i + 1) * c.f);
        // In z-coordinates only the words up to the returned z-degree are taken as meaningful. The
        // rest are zeroed so that whole-vector comparison with the phi result or a peer works.
        if (kind == Ours::ZCoordinates)
            for (int j = w.dAz[i] + 1; j < c.f; ++j) e[j] = 0;
        out->push_back(e);
    }
}

struct Inputs {
    std::vector<Laid> laid;
    explicit Inputs(const Cases& cs) {
        for (const Case& c : cs) laid.emplace_back(c);
    }
};

void bench_ours(benchmark::State& st, const Cases& cs, Ours kind) {
    const Inputs in(cs);
    Work w(cs.front());
    KPoly first, again;
    // Compares the requested variant with the z-coordinate one on the first case before timing.
    // Both calls share w, which is possible because run_ours refills its inputs.
    run_ours(Ours::ZCoordinates, cs.front(), in.laid.front(), w, &first);
    run_ours(kind, cs.front(), in.laid.front(), w, &again);
    if (first != again) modp::bench::mismatch(case_name(cs.front(), "phi", "identity"));
    size_t k = 0;
    for (auto _ : st) {
        run_ours(kind, cs[k], in.laid[k], w, nullptr);
        // Wraps the index with a compare instead of a division, which keeps the loop overhead
        // small.
        k = k + 1 == cs.size() ? 0 : k + 1;
        benchmark::DoNotOptimize(w.a.data());
        benchmark::ClobberMemory();
    }
}

KPoly ours_result(const Case& c, const Laid& in) {
    Work w(c);
    KPoly out;
    run_ours(Ours::ZCoordinates, c, in, w, &out);
    return out;
}

// A peer's benchmark body: run(k) computes case k, result() reads back what that call gave,
// checked against ours before the calls are timed.
template <class Run, class Result>
void check_then_time(benchmark::State& st, const Cases& cs, const char* peer, Run run, Result result) {
    const Inputs in(cs);
    // result() takes no index and reads what the last run left behind, so it has to follow run(k)
    // before another case is computed.
    modp::bench::check_then_time(
        st, cs.size(), run, [&](size_t k) { return result() == ours_result(cs[k], in.laid[k]); },
        [&](size_t k) { return case_name(cs[k], peer, std::to_string(cs[k].p).c_str()); });
}

#ifdef MODP_HAVE_FLINT
void bench_flint(benchmark::State& st, const Cases& cs) {
    const Case& c0 = cs.front();
    const int f = c0.f;
    nmod_poly_t modulus;
    nmod_poly_init(modulus, static_cast<mp_limb_t>(c0.p));
    for (int i = 0; i <= f; ++i) nmod_poly_set_coeff_ui(modulus, i, static_cast<ulong>(c0.M[i]));
    fq_nmod_ctx_t ctx;
    fq_nmod_ctx_init_modulus(ctx, modulus, "z");
    fq_nmod_t x;
    fq_nmod_init(x, ctx);
    // Initialises P as well as filling it, so each polynomial passed here needs a matching clear
    // at the end. An fq_nmod element is stored as an nmod_poly, which is why its coefficients can
    // be set directly; x is shared scratch.
    auto to_flint = [&](fq_nmod_poly_t P, const KPoly& a) {
        fq_nmod_poly_init(P, ctx);
        for (size_t i = 0; i < a.size(); ++i) {
            fq_nmod_zero(x, ctx);
            for (int j = 0; j < f; ++j) nmod_poly_set_coeff_ui(x, j, static_cast<ulong>(a[i][j]));
            fq_nmod_poly_set_coeff(P, static_cast<slong>(i), x, ctx);
        }
    };
    std::vector<fq_nmod_poly_struct> A(cs.size()), B(cs.size());
    for (size_t k = 0; k < cs.size(); ++k) {
        to_flint(&A[k], cs[k].A);
        to_flint(&B[k], cs[k].B);
    }
    fq_nmod_poly_t R;
    fq_nmod_poly_init(R, ctx);
    check_then_time(
        st, cs, "flint", [&](size_t k) { fq_nmod_poly_gcd(R, &A[k], &B[k], ctx); },
        [&] {
            KPoly out;
            for (slong i = 0; i < fq_nmod_poly_length(R, ctx); ++i) {
                fq_nmod_poly_get_coeff(x, R, i, ctx);
                // Pads each coefficient to f words to match the layout of ours_result. FLINT
                // returns a monic GCD, so the comparison also requires ours to be monic.
                Poly e(f, 0);
                for (int j = 0; j < f; ++j) e[j] = static_cast<int64_t>(nmod_poly_get_coeff_ui(x, j));
                out.push_back(e);
            }
            return out;
        });
    // The polynomials and x are cleared before the context because their clear functions take it
    // as an argument.
    fq_nmod_poly_clear(R, ctx);
    for (size_t k = 0; k < cs.size(); ++k) {
        fq_nmod_poly_clear(&A[k], ctx);
        fq_nmod_poly_clear(&B[k], ctx);
    }
    fq_nmod_clear(x, ctx);
    fq_nmod_ctx_clear(ctx);
    nmod_poly_clear(modulus);
}
#endif

#ifdef MODP_HAVE_NTL
void bench_ntl(benchmark::State& st, const Cases& cs) {
    const Case& c0 = cs.front();
    const int f = c0.f;
    // Must come before the push, since NTL accepts only single-precision moduli under this bound.
    // The p62 prime is above it and is reported as skipped.
    if (c0.p >= NTL_SP_BOUND) {
        st.SkipWithError("NTL's zz_p moduli stop below 2^NTL_SP_NBITS");
        return;
    }
    // NTL keeps its current modulus as global state, so this must be installed before any zz_p
    // value is made. The push restores the former modulus on scope exit, and the extension modulus
    // below depends on it.
    NTL::zz_pPush push(c0.p);
    NTL::zz_pX modulus;
    for (int i = 0; i <= f; ++i) NTL::SetCoeff(modulus, i, NTL::to_zz_p(static_cast<long>(c0.M[i])));
    NTL::zz_pEPush pushE(modulus);
    auto to_ntl = [&](const KPoly& a) {
        NTL::zz_pEX P;
        for (size_t i = 0; i < a.size(); ++i) {
            NTL::zz_pX e;
            for (int j = 0; j < f; ++j) NTL::SetCoeff(e, j, NTL::to_zz_p(static_cast<long>(a[i][j])));
            NTL::SetCoeff(P, static_cast<long>(i), NTL::to_zz_pE(e));
        }
        return P;
    };
    std::vector<NTL::zz_pEX> A, B;
    for (const Case& c : cs) {
        A.push_back(to_ntl(c.A));
        B.push_back(to_ntl(c.B));
    }
    NTL::zz_pEX R;
    check_then_time(
        st, cs, "ntl", [&](size_t k) { NTL::GCD(R, A[k], B[k]); },
        [&] {
            KPoly out;
            for (long i = 0; i <= NTL::deg(R); ++i) {
                const NTL::zz_pX& e = NTL::rep(NTL::coeff(R, i));
                // NTL strips high zero coefficients, so the words above deg(e) keep the 0 they are
                // given here.
                Poly w(f, 0);
                for (int j = 0; j <= NTL::deg(e); ++j) w[j] = NTL::rep(NTL::coeff(e, j));
                out.push_back(w);
            }
            return out;
        });
}
#endif

int register_all() {
    static std::vector<Cases> cases;
    // The registered lambdas keep pointers to elements of this vector. Reserving all 2 * 3 * 3 =
    // 18 entries prevents a reallocation that would leave them dangling; being static, the vector
    // also outlives this function.
    cases.reserve(std::size(kPrimes) * std::size(kDegreesOfM) * std::size(kDegrees));
    for (const auto& pr : kPrimes)
        for (int f : kDegreesOfM) {
            Gen g{0x243F6A8885A308D3ULL ^ static_cast<uint64_t>(f) ^ static_cast<uint64_t>(pr.p)};
            // One modulus per prime and f, shared by the three degrees d, so that their timings
            // differ by d alone and not by the field.
            const Poly M = irreducible_modulus(g, f, pr.p);
            for (int d : kDegrees) {
                Cases cs;
                for (int v = 0; v < variants(d); ++v) cs.push_back(make_case(pr.p, f, d, v, M));
                cases.push_back(std::move(cs));
                const Cases* c = &cases.back();
                benchmark::RegisterBenchmark(
                    case_name(c->front(), "ours", pr.label).c_str(),
                    [c](benchmark::State& s) { bench_ours(s, *c, Ours::ZCoordinates); });
                benchmark::RegisterBenchmark(case_name(c->front(), "phi", pr.label).c_str(),
                                             [c](benchmark::State& s) { bench_ours(s, *c, Ours::Phi); });
#ifdef MODP_HAVE_FLINT
                benchmark::RegisterBenchmark(case_name(c->front(), "flint", pr.label).c_str(),
                                             [c](benchmark::State& s) { bench_flint(s, *c); });
#endif
#ifdef MODP_HAVE_NTL
                benchmark::RegisterBenchmark(case_name(c->front(), "ntl", pr.label).c_str(),
                                             [c](benchmark::State& s) { bench_ntl(s, *c); });
#endif
            }
        }
    modp::bench::note_missing_peers();
    return 0;
}
// Its initialiser runs the registration before main. All inputs are built then, whichever
// benchmarks are selected.
const int registered = register_all();

}  // namespace

BENCHMARK_MAIN();
