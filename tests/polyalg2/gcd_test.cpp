// GCDs, Bezout cofactors and inverses modulo a polynomial, checked by their defining
// properties against independent reference arithmetic; the printed texts and the stops.
#include <gtest/gtest.h>

#include "modp/libgcd8.h"
#include "modp/libhensel2.h"
#include "modp/libvsolve4.h"
#include "support/capture.h"
#include "support/params.h"
#include "support/ref_poly.h"
#include "polyalg2/bezout_check.h"

namespace modp::test {
namespace {

// Two inputs with a planted common factor of random degree (possibly 0), and sometimes one a
// constant multiple of the other or a constant.
struct Pair {
    Poly A, B;
};
Pair random_pair(Rng& rng, int64_t p, int it) {
    const int maxd = it % 4 == 0 ? 150 : 25;
    const Poly G = random_poly(rng, static_cast<int>(rng.below(maxd / 2 + 1)), p);
    Poly A = ref_mul(G, random_poly(rng, static_cast<int>(rng.below(maxd)), p), p);
    Poly B = ref_mul(G, random_poly(rng, static_cast<int>(rng.below(maxd)), p), p);
    if (it % 9 == 0) B = ref_scale(A, 1 + static_cast<int64_t>(rng.below(p - 1)), p);
    if (it % 11 == 0) B = random_poly(rng, 0, p);
    if (it % 2) std::swap(A, B);
    return {A, B};
}

// Inputs padded to l words, as the routines require.
Poly padded(const Poly& a, int l) {
    Poly v(l, 0);
    std::copy(a.begin(), a.end(), v.begin());
    return v;
}

class Gcd : public PerLibrary {};
MODP_FOR_LIBRARIES_EXPORTING(Gcd, "polgcd64s");

TEST_P(Gcd, MonicGcdLeftInA) {
    auto gcd = MODP_FN(lib(), polgcd64s);
    Rng rng(601);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : poly_primes()) {
        for (int it = 0; it < iterations(30); ++it) {
            const auto [A, B] = random_pair(rng, p, it);
            const Poly want = ref_gcd(A, B, p);
            const int l = std::max(deg(A), deg(B)) + 1;
            Poly a = padded(A, l), b = padded(B, l);
            std::string out =
                capture_stdout([&] { ASSERT_EQ(gcd(a.data(), b.data(), deg(A), deg(B), p), deg(want)); });
            ASSERT_EQ(out, "");
            ASSERT_EQ(Poly(a.begin(), a.begin() + (deg(want) + 1)), want) << "p=" << p;
            // The reference is itself checked: monic and dividing both inputs.
            ASSERT_EQ(want.back(), 1);
            ASSERT_TRUE(ref_rem(A, want, p).empty() && ref_rem(B, want, p).empty());
        }
    }
    // (x - 1)(x - 2) and (x - 1)(x - 3) mod 7; coprime inputs; a constant B.
    int64_t a[3] = {2, 4, 1}, b[3] = {3, 3, 1};
    EXPECT_EQ(gcd(a, b, 2, 2, 7), 1);
    EXPECT_EQ(Poly(a, a + 2), Poly({6, 1}));
    int64_t c[2] = {1, 1}, d[2] = {2, 1};
    EXPECT_EQ(gcd(c, d, 1, 1, 7), 0);
    EXPECT_EQ(c[0], 1);
    int64_t e[3] = {1, 2, 3}, f[1] = {5};
    EXPECT_EQ(gcd(e, f, 2, 0, 7), 0);
    EXPECT_EQ(e[0], 1);
}

TEST_P(Gcd, LeadingCoefficientWithoutInverseEndsTheLoop) {
    // V = 0*x + 1 stated with degree 1: its leading coefficient has no inverse, the linear
    // quotient is 0, and both updates report it; the loop must still end.
    auto gcd = MODP_FN(lib(), polgcd64s);
    int64_t a[3] = {1, 0, 1}, b[3] = {1, 0, 0};
    int r = 99;
    const std::string out = capture_stdout([&] { r = gcd(a, b, 2, 1, 7); });
    EXPECT_EQ(out, "polsubmul failure: dAin=2 dAout=2\nfailure\n");
    EXPECT_EQ(r, 0);
    EXPECT_EQ(a[0], 1);
}

// Inputs stated one degree above their true degree, whose fast first step therefore lowers U by
// exactly one, to the degree of V: the loop goes on with the exchanged pair and still finds the
// gcd of the true polynomials. A = 5x and B = 5 mod 7; A = x + 2 and B = 0 mod 7.
struct StatedAboveCase {
    Poly A, B, gcd;  // A and B as stated (top entries 0); the monic gcd of the true polynomials
};
const StatedAboveCase kStatedAbove[] = {
    {{0, 5, 0}, {5, 0}, {1}},
    {{2, 1, 0}, {0, 0}, {2, 1}},
};

TEST_P(Gcd, StatedDegreeAboveTheTrueOneDropsByOneAndGoesOn) {
    auto gcd = MODP_FN(lib(), polgcd64s);
    for (const auto& c : kStatedAbove) {
        Poly a = c.A, b = c.B;
        int r = 99;
        const std::string out = capture_stdout([&] { r = gcd(a.data(), b.data(), deg(c.A), deg(c.B), 7); });
        EXPECT_EQ(out, "failure\n");
        ASSERT_EQ(r, deg(c.gcd));
        EXPECT_EQ(Poly(a.begin(), a.begin() + (r + 1)), c.gcd);
    }
}

using GcdDeathTest = Gcd;
MODP_FOR_LIBRARIES_EXPORTING(GcdDeathTest, "polgcd64s");

TEST_P(GcdDeathTest, ZeroOperandStops) {
    auto gcd = MODP_FN(lib(), polgcd64s);
    int64_t a[2] = {1, 1}, b[2] = {1, 1};
    MODP_EXPECT_STOP(gcd(a, b, 1, -1, 7), "^division by zero\n$");
    MODP_EXPECT_STOP(gcd(a, b, -1, 1, 7), "^division by zero\n$");
}

class GcdExt : public PerLibrary {};
MODP_FOR_LIBRARIES_EXPORTING(GcdExt, "polgcdext64s");

TEST_P(GcdExt, BezoutIdentityWithEveryChoiceOfCofactors) {
    auto gcdext = MODP_FN(lib(), polgcdext64s);
    const bool t_at_second = GetParam() == "libgcd8";
    Rng rng(602);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : poly_primes()) {
        for (int it = 0; it < iterations(24); ++it) {
            const auto [A, B] = random_pair(rng, p, it);
            const int l = std::max(deg(A), deg(B)) + 1;
            const int which = it % 4;  // 0: S and T, 1: S only, 2: T only, 3: neither
            const bool wantS = which == 0 || which == 1, wantT = which == 0 || which == 2;
            Poly a = padded(A, l), b = padded(B, l), G(l, 0), S(l, 0), T(l, 0);
            // Exactly the workspace the contract asks for, so that a write past it is caught.
            const int words = (wantS ? l : 0) + (wantT ? (t_at_second ? 2 * l - (wantS ? l : 0) : l) : 0);
            std::vector<int64_t> W(std::max(words, 0));
            int dG = -9, dS = -9, dT = -9;
            const std::string out = capture_stdout([&] {
                gcdext(a.data(), b.data(), deg(A), deg(B), G.data(), wantS ? S.data() : nullptr,
                       wantT ? T.data() : nullptr, &dG, &dS, &dT, W.data(), p);
            });
            ASSERT_EQ(out, "");
            // A wanted cofactor's degree is stored (-1 for a zero cofactor), an unwanted one's not.
            if (wantS) {
                ASSERT_TRUE(-1 <= dS && dS < l) << "dS=" << dS;
            } else {
                ASSERT_EQ(dS, -9) << "dS is not stored without S";
            }
            if (wantT) {
                ASSERT_TRUE(-1 <= dT && dT < l) << "dT=" << dT;
            } else {
                ASSERT_EQ(dT, -9) << "dT is not stored without T";
            }
            const Poly g(G.begin(), G.begin() + (dG + 1));
            const Poly s(S.begin(), S.begin() + std::max(dS + 1, 0)),
                t(T.begin(), T.begin() + std::max(dT + 1, 0));
            if (wantS) {
                ASSERT_EQ(trimmed(s), s) << "exact degree of S";
            }
            if (wantT) {
                ASSERT_EQ(trimmed(t), t) << "exact degree of T";
            }
            ASSERT_NO_FATAL_FAILURE(check_bezout(A, B, g, wantS ? &s : nullptr, wantT ? &t : nullptr, p));
        }
    }
}

TEST_P(GcdExt, OnlyTForASmallerThanB) {
    auto gcdext = MODP_FN(lib(), polgcdext64s);
    const int64_t p = 7;
    // A = x - 1, B = (x - 1)(x - 2): gcd x - 1 with T = 0 and S = 1.
    int64_t a[3] = {6, 1, 0}, b[3] = {2, 4, 1}, G[3], T[3], W[6];
    int dG, dT, unused = -9;
    gcdext(a, b, 1, 2, G, nullptr, T, &dG, &unused, &dT, W, p);
    EXPECT_EQ(dG, 1);
    EXPECT_EQ(Poly(G, G + 2), Poly({6, 1}));
    EXPECT_EQ(dT, -1);
    EXPECT_EQ(unused, -9);
}

TEST_P(GcdExt, StatedDegreeAboveTheTrueOneDropsByOneAndGoesOn) {
    auto gcdext = MODP_FN(lib(), polgcdext64s);
    const bool reporting = GetParam() != "libgcd8";
    for (const auto& c : kStatedAbove) {
        const int l = deg(c.A) + 1;
        Poly a = c.A, b = c.B, G(l, 0), S(l, 0), T(l, 0), W(2 * l, 0);
        int dG = -9, dS = -9, dT = -9;
        const std::string out = capture_stdout([&] {
            gcdext(a.data(), b.data(), deg(c.A), deg(c.B), G.data(), S.data(), T.data(), &dG, &dS, &dT,
                   W.data(), 7);
        });
        // Only the update of t0 = 0 by q*t1 = 0 keeps its degree (-1).
        EXPECT_EQ(out, reporting ? "polsubmul failure: dAin=-1 dAout=-1\n" : "");
        ASSERT_EQ(Poly(G.begin(), G.begin() + (dG + 1)), c.gcd);
        const Poly s(S.begin(), S.begin() + (dS + 1)), t(T.begin(), T.begin() + (dT + 1));
        EXPECT_EQ(ref_add(ref_mul(s, trimmed(c.A), 7), ref_mul(t, trimmed(c.B), 7), 7), c.gcd);
    }
}

using GcdExtDeathTest = GcdExt;
MODP_FOR_LIBRARIES_EXPORTING(GcdExtDeathTest, "polgcdext64s");

TEST_P(GcdExtDeathTest, ZeroInputStops) {
    auto gcdext = MODP_FN(lib(), polgcdext64s);
    int64_t a[2] = {1, 1}, b[2] = {1, 1}, G[2], S[2], T[2], W[4];
    int dG, dS, dT;
    MODP_EXPECT_STOP(gcdext(a, b, -1, 1, G, S, T, &dG, &dS, &dT, W, 7), "^inputs must be non-zero\n$");
    MODP_EXPECT_STOP(gcdext(a, b, 1, -1, G, S, T, &dG, &dS, &dT, W, 7), "^inputs must be non-zero\n$");
}

class ModInverse : public PerLibrary {};
MODP_FOR_LIBRARIES_EXPORTING(ModInverse, "polmodinv64s");

TEST_P(ModInverse, InverseTimesAIsOneModM) {
    auto modinv = MODP_FN(lib(), polmodinv64s);
    Rng rng(603);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : poly_primes()) {
        for (int it = 0; it < iterations(30); ++it) {
            const int dM = 1 + static_cast<int>(rng.below(it % 4 == 0 ? 150 : 30));
            Poly M = random_poly(rng, dM, p);
            Poly A = random_poly(rng, static_cast<int>(rng.below(dM)), p);
            if (it % 5 == 0 && deg(A) >= 1)
                M = ref_mul(A, random_poly(rng, 1 + static_cast<int>(rng.below(5)), p), p);
            const int pad = static_cast<int>(rng.below(3));  // stated degrees above the true ones
            const int dA = deg(A) + pad, dMs = deg(M) + pad;
            Poly a = padded(A, dA + 1), m = padded(M, dMs + 1);
            const Poly a0 = a, m0 = m;
            Poly G(deg(M) + 1, 0), S(deg(M) + 1, 0), W(deg(A) + 2 * deg(M) + 3, 0);
            const int r = modinv(a.data(), m.data(), dA, dMs, G.data(), S.data(), W.data(), p);
            ASSERT_EQ(a, a0);
            ASSERT_EQ(m, m0);
            const Poly g = ref_gcd(A, M, p);
            if (deg(g) > 0) {
                ASSERT_EQ(r, -deg(g));
                ASSERT_EQ(Poly(G.begin(), G.begin() + (deg(g) + 1)), g);
                continue;
            }
            ASSERT_GE(r, 0);
            ASSERT_LT(r, deg(M));
            const Poly s(S.begin(), S.begin() + (r + 1));
            ASSERT_EQ(s, trimmed(s));
            ASSERT_EQ(ref_rem(ref_mul(s, A, p), M, p), Poly({1})) << "p=" << p;
        }
    }
    // 2 mod x^2 + 1 (p = 7) has inverse 4; x mod x^2 is not invertible.
    int64_t two[1] = {2}, m[3] = {1, 0, 1}, G[3], S[3], W[8];
    EXPECT_EQ(modinv(two, m, 0, 2, G, S, W, 7), 0);
    EXPECT_EQ(S[0], 4);
    int64_t x[2] = {0, 1}, x2[3] = {0, 0, 1};
    EXPECT_EQ(modinv(x, x2, 1, 2, G, S, W, 7), -1);
}

using ModInverseDeathTest = ModInverse;
MODP_FOR_LIBRARIES_EXPORTING(ModInverseDeathTest, "polmodinv64s");

TEST_P(ModInverseDeathTest, BadDegreesStop) {
    auto modinv = MODP_FN(lib(), polmodinv64s);
    int64_t zero[2] = {0, 0}, a[2] = {1, 1}, m[3] = {1, 0, 1}, G[3], S[3], W[12];
    MODP_EXPECT_STOP(modinv(zero, m, 1, 2, G, S, W, 7), "^A is zero\n$");
    MODP_EXPECT_STOP(modinv(a, m, 1, -1, G, S, W, 7), "^deg\\(A\\) < deg\\(M\\) error\n$");
    MODP_EXPECT_STOP(modinv(a, zero, 1, 1, G, S, W, 7), "^deg\\(A\\) < deg\\(M\\) error\n$");
    MODP_EXPECT_STOP(modinv(m, a, 2, 1, G, S, W, 7), "^deg\\(A\\) < deg\\(M\\) error\n$");
}

}  // namespace
}  // namespace modp::test
