// The half-GCD under polgcd64s, polgcdext64s and polmodinv64s: on both sides of its cutoffs and
// at large degrees, on both prime paths, against independent reference arithmetic (the gcd by
// plain Euclid; the cofactors pinned down by the Bezout identity and their degree bounds). Inputs
// whose remainder sequence is not normal (quotients of degree above one: sparse inputs, p - 1
// coefficients, a planted common factor) are among them, and so are stated degrees above the true
// ones, which must stay on the classical path with its messages.
#include <gtest/gtest.h>

#include <thread>

#include "modp/libgcd8.h"
#include "modp/libhensel2.h"
#include "modp/libvsolve4.h"
#include "polyalg2/bezout_check.h"
#include "polyalg2/cutoffs.h"
#include "support/capture.h"
#include "support/params.h"
#include "support/ref_poly.h"

namespace modp::test {
namespace {

namespace cutoff = ::modp::poly::cutoff;

const int64_t kPrimes[] = {kP31, kP62, kP63};

enum class Kind {
    Coprime,   // random inputs: a normal sequence down to a constant
    Planted,   // a common factor of degree about n/3
    PMinus1,   // every coefficient p - 1: gcd(x^a - 1, x^b - 1)/(x - 1)-like, long quotients
    Sparse,    // three or four terms each: quotients of high degree
    Multiple,  // B = c*A + (a short remainder), or B a constant multiple of A
};

struct Pair {
    Poly A, B;
};

Poly sparse_poly(Rng& rng, int d, int64_t p) {
    Poly a(d + 1, 0);
    a[d] = 1 + static_cast<int64_t>(rng.below(static_cast<uint64_t>(p - 1)));
    for (int k = 0; k < 3; ++k) a[rng.below(static_cast<uint64_t>(d))] = rng.residue(p);
    return a;
}

// Two inputs of degrees dA and dB (or the nearest the kind allows).
Pair make_pair(Rng& rng, Kind kind, int dA, int dB, int64_t p) {
    switch (kind) {
        case Kind::Coprime:
            return {random_poly(rng, dA, p), random_poly(rng, dB, p)};
        case Kind::Planted: {
            const int dg = std::min(dA, dB) / 3;
            const Poly G = random_poly(rng, dg, p);
            return {ref_mul(G, random_poly(rng, dA - dg, p), p), ref_mul(G, random_poly(rng, dB - dg, p), p)};
        }
        case Kind::PMinus1:
            return {random_poly(rng, dA, p, Coeffs::AllPMinus1), random_poly(rng, dB, p, Coeffs::AllPMinus1)};
        case Kind::Sparse:
            return {sparse_poly(rng, dA, p), sparse_poly(rng, dB, p)};
        case Kind::Multiple: {
            const int lo = std::min(dA, dB), hi = std::max(dA, dB);
            const Poly S = random_poly(rng, lo, p);
            if (lo == hi) return {S, ref_scale(S, 1 + static_cast<int64_t>(rng.below(p - 1)), p)};
            // L = S*(x^k + c) + R with a short R: one long quotient, then a short sequence.
            Poly q(static_cast<size_t>(hi - lo + 1), 0);
            q.back() = 1;
            q[0] = rng.residue(p);
            const Poly L = ref_add(ref_mul(S, q, p), random_poly(rng, 5, p), p);
            return dA < dB ? Pair{S, L} : Pair{L, S};
        }
    }
    return {};
}

Poly padded(const Poly& a, int l) {
    Poly v(l, 0);
    std::copy(a.begin(), a.end(), v.begin());
    return v;
}

// The cases of one prime, on both sides of the cutoff (the smaller degree decides, and the
// sequence is handed back to the classical loop below the lower end cutoff): every kind just above
// it, one kind in turn at the other sizes. The last prime of each test gets only the first sizes.
struct SizedKind {
    int dA, dB;
    Kind kind;
};
const Kind kKinds[] = {Kind::Coprime, Kind::Planted, Kind::PMinus1, Kind::Sparse, Kind::Multiple};

std::vector<SizedKind> cases_for(int cut, int prime_index, bool last_prime) {
    std::vector<SizedKind> v;
    for (Kind k : kKinds) v.push_back({cut + 1, cut, k});
    const std::pair<int, int> others[] = {
        {cut, cut - 1}, {cut, cut}, {2 * cut + 3, cut + 1}, {2 * cut + 1, 2 * cut}};
    for (int i = 0; i < (last_prime ? 2 : 4); ++i)
        v.push_back({others[i].first, others[i].second, kKinds[(i + prime_index) % 5]});
    // Long enough for several levels of the recursion above the base and transforms of 4096 and
    // more in the matrix kernel.
    if (!last_prime) v.push_back({6 * cut + 7, 6 * cut, prime_index == 0 ? Kind::Coprime : Kind::Planted});
    return v;
}

class HalfGcd : public PerLibrary {};
MODP_FOR_LIBRARIES_EXPORTING(HalfGcd, "polgcd64s");

TEST_P(HalfGcd, GcdAroundTheCutoffAndLarge) {
    auto gcd = MODP_FN(lib(), polgcd64s);
    Rng rng(1401);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int pi = 0; pi < 3; ++pi) {
        const int64_t p = kPrimes[pi];
        for (const auto [dA, dB, kind] : cases_for(cutoff::gcd_half(p), pi, pi == 2)) {
            {
                const auto [A, B] = make_pair(rng, kind, dA, dB, p);
                const Poly want = ref_gcd(A, B, p);
                const int l = std::max(deg(A), deg(B)) + 1;
                Poly a = padded(A, l), b = padded(B, l);
                int r = -9;
                const std::string out =
                    capture_stdout([&] { r = gcd(a.data(), b.data(), deg(A), deg(B), p); });
                ASSERT_EQ(out, "");
                ASSERT_EQ(r, deg(want)) << "p=" << p << " kind=" << static_cast<int>(kind) << " dA=" << dA;
                ASSERT_EQ(Poly(a.begin(), a.begin() + (r + 1)), want);
            }
        }
    }
}

// Stated degrees above the true ones keep the classical loop and its message: a zero leading
// coefficient of V gives the linear quotient 0, and the loop reports "failure" once.
TEST_P(HalfGcd, ZeroStatedLeadingCoefficientStaysClassical) {
    auto gcd = MODP_FN(lib(), polgcd64s);
    Rng rng(1402);
    for (int64_t p : kPrimes) {
        const int n = cutoff::gcd_half(p) + 7;
        Poly A = random_poly(rng, n, p), B = random_poly(rng, n - 1, p);
        const Poly want = ref_gcd(A, B, p);
        Poly a = padded(A, n + 2), b = padded(B, n + 2);
        int r = -9;
        const std::string out = capture_stdout([&] { r = gcd(a.data(), b.data(), n + 1, n, p); });
        EXPECT_EQ(out, "failure\n");
        ASSERT_EQ(r, deg(want));
        EXPECT_EQ(Poly(a.begin(), a.begin() + (r + 1)), want);
    }
}

// A composite p is outside the contract, but the long inputs that would take the half-GCD must
// still come back: leading coefficients without inverse appear along the sequence (odd ones
// for p = 2^62 - 2, multiples of 641 for 2^32 + 1, of 3 for 3^39). The result is a degree
// in range.
const int64_t kComposites[] = {(int64_t{1} << 62) - 2, 4294967297, 4052555153018976267};

TEST_P(HalfGcd, CompositeModulusReturns) {
    auto gcd = MODP_FN(lib(), polgcd64s);
    Rng rng(1406);
    for (int64_t p : kComposites) {
        const int n = cutoff::gcd_half(p) + 5;
        for (int it = 0; it < 4; ++it) {
            Poly A = random_poly(rng, n, p), B = random_poly(rng, n - 1 - it, p);
            int r = -9;
            capture_stdout([&] { r = gcd(A.data(), B.data(), n, n - 1 - it, p); });
            EXPECT_GE(r, 0);
            EXPECT_LE(r, n);
        }
    }
}

class HalfGcdExt : public PerLibrary {};
MODP_FOR_LIBRARIES_EXPORTING(HalfGcdExt, "polgcdext64s");

TEST_P(HalfGcdExt, CofactorsAroundTheCutoffAndLargeWithEveryChoice) {
    auto gcdext = MODP_FN(lib(), polgcdext64s);
    Rng rng(1403);
    SCOPED_TRACE(seed_note(rng.seed()));
    int which = 0;
    for (int pi = 0; pi < 3; ++pi) {
        const int64_t p = kPrimes[pi];
        for (const auto [dA, dB, kind] : cases_for(cutoff::gcdext_half(p), pi, pi == 2)) {
            {
                auto [A, B] = make_pair(rng, kind, dA, dB, p);
                if (which & 4) std::swap(A, B);  // the smaller input first as well
                const bool wantS = which % 4 == 0 || which % 4 == 1, wantT = which % 4 == 0 || which % 4 == 2;
                ++which;
                const int l = std::max(deg(A), deg(B)) + 1;
                Poly a = padded(A, l), b = padded(B, l), G(l, 0), S(l, 0), T(l, 0), W(2 * l, 0);
                int dG = -9, dS = -9, dT = -9;
                const std::string out = capture_stdout([&] {
                    gcdext(a.data(), b.data(), deg(A), deg(B), G.data(), wantS ? S.data() : nullptr,
                           wantT ? T.data() : nullptr, &dG, &dS, &dT, W.data(), p);
                });
                ASSERT_EQ(out, "");
                ASSERT_EQ(dS, wantS ? dS : -9);
                ASSERT_EQ(dT, wantT ? dT : -9);
                const Poly g(G.begin(), G.begin() + (dG + 1));
                const Poly s(S.begin(), S.begin() + std::max(dS + 1, 0)),
                    t(T.begin(), T.begin() + std::max(dT + 1, 0));
                if (wantS) {
                    ASSERT_EQ(trimmed(s), s);
                }
                if (wantT) {
                    ASSERT_EQ(trimmed(t), t);
                }
                ASSERT_NO_FATAL_FAILURE(check_bezout(A, B, g, wantS ? &s : nullptr, wantT ? &t : nullptr, p))
                    << "p=" << p << " kind=" << static_cast<int>(kind) << " dA=" << deg(A)
                    << " dB=" << deg(B);
            }
        }
    }
}

TEST_P(HalfGcdExt, CompositeModulusReturns) {
    auto gcdext = MODP_FN(lib(), polgcdext64s);
    Rng rng(1407);
    for (int64_t p : kComposites) {
        const int n = cutoff::gcdext_half(p) + 5;
        for (int it = 0; it < 4; ++it) {
            Poly A = random_poly(rng, n, p), B = random_poly(rng, n - 1 - it, p);
            Poly G(n + 1), S(n + 1), T(n + 1), W(2 * (n + 1));
            int dG = -9, dS = -9, dT = -9;
            capture_stdout([&] {
                gcdext(A.data(), B.data(), n, n - 1 - it, G.data(), S.data(), T.data(), &dG, &dS, &dT,
                       W.data(), p);
            });
            EXPECT_GE(dG, 0);
            EXPECT_LE(dG, n);
            EXPECT_LE(dS, n);
            EXPECT_LE(dT, n);
        }
    }
}

class HalfModInverse : public PerLibrary {};
MODP_FOR_LIBRARIES_EXPORTING(HalfModInverse, "polmodinv64s");

TEST_P(HalfModInverse, InverseAroundTheCutoffAndLarge) {
    auto modinv = MODP_FN(lib(), polmodinv64s);
    Rng rng(1404);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : kPrimes) {
        const int cut = cutoff::gcdext_half(p);
        for (int dM : {cut, cut + 1, cut + 2, 2 * cut + 5, 6 * cut + 3}) {
            for (int shared : {0, 0, 7}) {
                Poly M = random_poly(rng, dM, p);
                Poly A = random_poly(rng, dM - 1 - static_cast<int>(rng.below(3)), p);
                if (shared) {
                    const Poly F = random_poly(rng, shared, p);
                    M = ref_mul(F, random_poly(rng, dM - shared, p), p);
                    A = ref_mul(F, random_poly(rng, deg(A) - shared, p), p);
                }
                Poly G(dM + 1, 0), S(dM + 1, 0), W(deg(A) + 2 * dM + 3, 0);
                const int r = modinv(A.data(), M.data(), deg(A), dM, G.data(), S.data(), W.data(), p);
                const Poly g = ref_gcd(A, M, p);
                if (deg(g) > 0) {
                    ASSERT_EQ(r, -deg(g));
                    ASSERT_EQ(Poly(G.begin(), G.begin() + (deg(g) + 1)), g);
                    continue;
                }
                ASSERT_GE(r, 0);
                ASSERT_LT(r, dM);
                const Poly s(S.begin(), S.begin() + (r + 1));
                ASSERT_EQ(s, trimmed(s));
                ASSERT_EQ(ref_rem(ref_mul(s, A, p), M, p), Poly({1})) << "p=" << p << " dM=" << dM;
            }
        }
    }
}

// The fast paths from several threads at once on disjoint arrays: every thread gets what one
// call alone gives.
TEST_P(HalfGcdExt, ConcurrentCallsAgreeWithASingleCall) {
    auto gcdext = MODP_FN(lib(), polgcdext64s);
    auto gcd = MODP_FN(lib(), polgcd64s);
    Rng rng(1405);
    const int64_t p = kP62;
    const int n = 3 * cutoff::gcdext_half(p) + 11;
    const auto [A, B] = make_pair(rng, Kind::Planted, n, n - 1, p);
    struct Out {
        Poly g, s, t, h;
        int dG = 0, dS = 0, dT = 0, dH = 0;
    };
    auto run = [&](Out& o) {
        Poly a = A, b = B, W(2 * (n + 1));
        o.g.assign(n + 1, 0);
        o.s.assign(n + 1, 0);
        o.t.assign(n + 1, 0);
        gcdext(a.data(), b.data(), n, n - 1, o.g.data(), o.s.data(), o.t.data(), &o.dG, &o.dS, &o.dT,
               W.data(), p);
        a = A;
        b = B;
        o.dH = gcd(a.data(), b.data(), n, n - 1, p);
        o.h.assign(a.begin(), a.begin() + (o.dH + 1));
    };
    Out alone;
    run(alone);
    std::vector<Out> outs(8);
    std::vector<std::thread> threads;
    for (auto& o : outs)
        threads.emplace_back([&run, &o] {
            for (int i = 0; i < 3; ++i) run(o);
        });
    for (auto& th : threads) th.join();
    for (const auto& o : outs) {
        EXPECT_EQ(o.dG, alone.dG);
        EXPECT_EQ(o.dS, alone.dS);
        EXPECT_EQ(o.dT, alone.dT);
        EXPECT_EQ(o.g, alone.g);
        EXPECT_EQ(o.s, alone.s);
        EXPECT_EQ(o.t, alone.t);
        EXPECT_EQ(o.h, alone.h);
    }
    EXPECT_EQ(Poly(alone.g.begin(), alone.g.begin() + (alone.dG + 1)), ref_gcd(A, B, p));
}

}  // namespace
}  // namespace modp::test
