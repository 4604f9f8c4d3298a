// Division with remainder in place, synthetic division, the one-step update and multiplication
// modulo a polynomial, on both accumulation paths, against schoolbook long division in
// unsigned __int128; the printed texts and the stops.
#include <gtest/gtest.h>

#include "modp/libgcd8.h"
#include "modp/libhensel2.h"
#include "modp/libvsolve4.h"
#include "polyalg2/cutoffs.h"
#include "support/capture.h"
#include "support/params.h"
#include "support/ref_poly.h"

namespace modp::test {
namespace {

// Stored just behind the last word a call may write, so that an overrun shows up as a changed
// value.
constexpr int64_t kSentinel = 0x5E5E5E5E;

using DivFn = int (*)(int64_t*, const int64_t*, int, int, int64_t);

// Divides random dividends by random divisors (monic ones now and then) with f and checks the
// in-place layout: remainder below dB, quotient from dB up.
void check_division(DivFn f, uint64_t seed) {
    // The caller's seed fixes the whole sequence of inputs, so a failure can be repeated from the
    // seed in the trace.
    Rng rng(seed);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : poly_primes()) {
        for (int it = 0; it < iterations(40); ++it) {
            const Coeffs kind = it % 5 == 0 ? Coeffs::AllPMinus1 : Coeffs::Random;
            // The divisor is never the zero polynomial here, because that ends in a stop, which
            // the death tests cover.
            const int dB = std::max(0, random_degree(rng));
            // One case in eight has equal degrees, where the quotient is a single constant; the
            // others leave dA free, so a dividend shorter than the divisor occurs as well.
            const int dA = rng.next() % 8 == 0 ? dB : random_degree(rng, 40, 320);
            const Poly A = random_poly(rng, dA, p, kind);
            Poly B = random_poly(rng, dB, p, kind);
            if (it % 3 == 0) B[dB] = 1;
            // A zero dividend still gets one ordinary word before the guard, which keeps the data
            // pointer and the guard index valid for dA = -1.
            Poly X(std::max(dA, 0) + 2, kSentinel);
            std::copy(A.begin(), A.end(), X.begin());
            const int r = f(X.data(), B.data(), dA, dB, p);
            ASSERT_EQ(X[std::max(dA, 0) + 1], kSentinel);
            if (dA < dB) {
                // With dA < dB the quotient is zero and the dividend is its own remainder, so its
                // degree is returned. The layout checks below do not apply, as there are no
                // quotient words from dB up.
                ASSERT_EQ(r, dA);
                ASSERT_EQ(Poly(X.begin(), X.begin() + (dA + 1)), A) << "a dividend of lower degree stays";
                continue;
            }
            Poly q, rem;
            ref_divrem(A, B, p, q, rem);
            ASSERT_EQ(r, deg(rem)) << "dA=" << dA << " dB=" << dB << " p=" << p;
            // For dA = 5 and dB = 2 the remainder fills words 0 and 1 and the quotient words 2 to
            // 5. The remainder may have leading zeros and is trimmed; the quotient's top word is
            // nonzero, so it is compared as it stands.
            ASSERT_EQ(trimmed(Poly(X.begin(), X.begin() + dB)), rem);
            ASSERT_EQ(Poly(X.begin() + dB, X.begin() + (dA + 1)), q);
        }
    }
}

class Division : public PerLibrary {};
MODP_FOR_LIBRARIES_EXPORTING(Division, "poldiv64s");

TEST_P(Division, QuotientHighRemainderLow) {
    auto div = MODP_FN(lib(), poldiv64s);
    check_division(div, 501);
    // x^2 - 1 = (x + 1)(x - 1) mod 7.
    int64_t a[3] = {6, 0, 1}, b[2] = {6, 1};
    // The divisor is x - 1, stored as 6, 1. The remainder 0 goes to a[0], the quotient x + 1 to
    // a[1] and a[2], and -1 reports the zero remainder.
    EXPECT_EQ(div(a, b, 2, 1, 7), -1);
    EXPECT_EQ(Poly(a, a + 3), Poly({0, 1, 1}));
    // A constant divisor scales by its inverse.
    int64_t c[3] = {1, 2, 3}, three[1] = {3};
    // The inverse of 3 mod 7 is 5, so 1, 2, 3 become 5, 10 = 3 and 15 = 1. With dB = 0 no words
    // are left for a remainder and the whole array is quotient.
    EXPECT_EQ(div(c, three, 2, 0, 7), -1);
    EXPECT_EQ(Poly(c, c + 3), Poly({5, 3, 1}));
}

TEST_P(Division, OneStepUpdatesAndTheirMessage) {
    auto submul = MODP_FN(lib(), polsubmul);
    auto submulP = MODP_FN(lib(), polsubmulP);
    auto recip = MODP_FN(lib(), recip1);
    Rng rng(502);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : poly_primes()) {
        for (int it = 0; it < iterations(40); ++it) {
            const int dB = random_degree(rng);
            // Half of the cases take dA = dB + 1, where the linear factor times B reaches exactly
            // the degree of A.
            const int dA = rng.next() % 2 ? dB + 1 : random_degree(rng);
            // Every fifth case all p - 1: the largest products and sums of the update.
            const bool top = it % 5 == 4;
            const Coeffs kind = top ? Coeffs::AllPMinus1 : Coeffs::Random;
            const Poly A = random_poly(rng, dA, p, kind), B = random_poly(rng, dB, p, kind);
            const int64_t a = top ? p - 1 : rng.residue(p), b = top ? p - 1 : rng.residue(p);
            // The update subtracts (a x + b) B from A. Coefficients are stored from the lowest up,
            // so b comes first.
            const Poly want = ref_sub(A, ref_mul(Poly({b, a}), B, p), p);
            // The product can reach degree dB + 1 even when A is shorter, so X needs room for the
            // larger of the two.
            const int room = std::max(dA, dB + 1) + 1;
            // The same inputs go through both variants: they must agree in result and degree, and
            // only polsubmulP may print.
            for (int reporting = 0; reporting < 2; ++reporting) {
                Poly X(room + 1, kSentinel);
                std::copy(A.begin(), A.end(), X.begin());
                int got = 0;
                const std::string out = capture_stdout([&] {
                    got = reporting ? submulP(X.data(), B.data(), a, b, dA, dB, p, recip(p))
                                    : submul(X.data(), B.data(), a, b, dA, dB, p);
                });
                // For a zero B the call returns dA and leaves A alone; otherwise it returns the
                // exact degree after cancellation.
                ASSERT_EQ(got, dB < 0 ? dA : deg(want));
                ASSERT_EQ(trimmed(Poly(X.begin(), X.begin() + room)), trimmed(dB < 0 ? A : want));
                ASSERT_EQ(X[room], kSentinel);
                // The message is due only if the degree after the update equals dA, and therefore
                // both printed numbers are the same. A degree that rises above dA stays silent.
                const bool report = reporting && dB >= 0 && got == dA;
                ASSERT_EQ(out, report ? "polsubmul failure: dAin=" + std::to_string(got) +
                                            " dAout=" + std::to_string(got) + "\n"
                                      : "");
            }
        }
    }
    // The degree not dropping prints the message once; a zero B prints nothing.
    int64_t A[3] = {1, 2, 3}, B[2] = {1, 1};
    // Here a = 0 and b = 1, so 1 + x is subtracted from 1 + 2x + 3x^2. That leaves x + 3x^2, and
    // the degree stays at 2.
    EXPECT_EQ(capture_stdout([&] { EXPECT_EQ(submulP(A, B, 0, 1, 2, 1, 101, recip(101)), 2); }),
              "polsubmul failure: dAin=2 dAout=2\n");
    EXPECT_EQ(Poly(A, A + 3), Poly({0, 1, 3}));
    EXPECT_EQ(capture_stdout([&] { EXPECT_EQ(submulP(A, B, 5, 1, 2, -1, 101, recip(101)), 2); }), "");
}

using DivisionDeathTest = Division;
// The alias gives the stop its own suite name ending in DeathTest, which GoogleTest runs ahead of
// the other suites; it needs its own instantiation.
MODP_FOR_LIBRARIES_EXPORTING(DivisionDeathTest, "poldiv64s");

TEST_P(DivisionDeathTest, ZeroDivisorStops) {
    auto div = MODP_FN(lib(), poldiv64s);
    int64_t a[2] = {1, 1}, b[1] = {0};
    // The divisor counts as zero because its degree is -1. The anchored pattern requires the
    // message to be the entire error text.
    MODP_EXPECT_STOP(div(a, b, 1, -1, 7), "^division by zero\n$");
}

class HenselDivision : public PerLibrary {};
MODP_FOR_LIBRARIES_EXPORTING(HenselDivision, "poldivrec64s");

TEST_P(HenselDivision, DivRecGivesTheSameLayout) { check_division(MODP_FN(lib(), poldivrec64s), 503); }

TEST_P(HenselDivision, MulModInEveryMode) {
    auto mulmod = MODP_FN(lib(), mulmod64s);
    Rng rng(504);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : poly_primes()) {
        for (int it = 0; it < iterations(30); ++it) {
            const int dM = 1 + static_cast<int>(rng.below(40));
            const Poly M = random_poly(rng, dM, p);
            // Both factors may have a degree far above dM, so the call cannot rely on inputs
            // already reduced modulo M.
            Poly A = random_poly(rng, random_degree(rng, 50, 100), p);
            Poly B = random_poly(rng, random_degree(rng, 50, 100), p);
            // Stated degrees above the true ones are lowered first.
            const int padA = static_cast<int>(rng.below(3)), padB = static_cast<int>(rng.below(3));
            const Poly want = ref_rem(ref_mul(A, B, p), M, p);
            const int dA = deg(A) + padA, dB = deg(B) + padB;
            // The padding puts zeros at the stated leading positions. Taking the stated degree at
            // face value would treat a zero as the leading coefficient.
            A.resize(std::max(dA + 1, 0), 0);
            B.resize(std::max(dB + 1, 0), 0);
            // Scratch space for the unreduced product, which has dA + dB + 1 words; the bound of 1
            // covers zero factors.
            Poly T(std::max(dA + dB + 1, 1) + 1, 0);
            const int mode = static_cast<int>(rng.below(3));
            // Mode 0 overwrites C, so it is given degree -1 and sentinel contents, which would
            // spoil the result if they were read.
            const int dC = mode == 0 ? -1 : random_degree(rng, 60, 60);
            const Poly C0 = random_poly(rng, dC, p);
            Poly C(std::max(dM, dC + 1) + 1, kSentinel);
            std::copy(C0.begin(), C0.end(), C.begin());
            const int got = mulmod(A.data(), B.data(), M.data(), dA, dB, dM, T.data(), C.data(), dC, mode, p);
            // Mode 1 adds the reduced product to C and mode 2 subtracts it. C itself is not
            // reduced modulo M, so in these modes the result may have degree dM or more.
            const Poly res = mode == 0 ? want : mode == 1 ? ref_add(C0, want, p) : ref_sub(C0, want, p);
            ASSERT_EQ(got, deg(res)) << "mode " << mode;
            ASSERT_EQ(trimmed(Poly(C.begin(), C.begin() + std::max(deg(res) + 1, 0))), res);
            if (mode == 0) {
                for (int i = deg(res) + 1; i < dM; ++i) ASSERT_EQ(C[i], 0) << "mode 0 fills up to dM - 1";
                ASSERT_EQ(C[dM], kSentinel);
            }
        }
    }
}

using HenselDivisionDeathTest = HenselDivision;
MODP_FOR_LIBRARIES_EXPORTING(HenselDivisionDeathTest, "poldivrec64s");

TEST_P(HenselDivisionDeathTest, ZeroDivisorStops) {
    int64_t a[2] = {1, 1}, b[1] = {0}, t[3], c[2];
    MODP_EXPECT_STOP(MODP_FN(lib(), poldivrec64s)(a, b, 1, -1, 7), "^division by zero\n$");
    // The zero modulus must stop this call too, with the same message as the plain division.
    MODP_EXPECT_STOP(MODP_FN(lib(), mulmod64s)(a, a, b, 1, 1, -1, t, c, -1, 0, 7), "^division by zero\n$");
}

class SyntheticDivision : public PerLibrary {};
MODP_FOR_LIBRARIES_EXPORTING(SyntheticDivision, "poldiv164s");

TEST_P(SyntheticDivision, ByXMinusA) {
    auto div1 = MODP_FN(lib(), poldiv164s);
    auto recip = MODP_FN(lib(), recip1);
    Rng rng(505);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : poly_primes()) {
        for (int it = 0; it < iterations(30); ++it) {
            const int d = std::max(0, random_degree(rng));
            const Poly A = random_poly(rng, d, p, it % 5 == 0 ? Coeffs::AllPMinus1 : Coeffs::Random);
            const int64_t a = rng.residue(p);
            Poly q, r;
            // The reference divides by x - a, stored as -a, 1. Its remainder is a constant, or
            // empty when a is a root, which corresponds to a returned 0.
            ref_divrem(A, Poly({ref_submod(0, a, p), 1}), p, q, r);
            // The quotient has d words; the guard sits at index d + 1.
            Poly Q(d + 2, kSentinel), X = A;
            ASSERT_EQ(div1(A.data(), d, a, Q.data(), p, recip(p)), r.empty() ? 0 : r[0]);
            ASSERT_EQ(Poly(Q.begin(), Q.begin() + d), q);
            ASSERT_EQ(Q[d + 1], kSentinel);
            ASSERT_EQ(div1(X.data(), d, a, X.data(), p, recip(p)), r.empty() ? 0 : r[0]) << "Q = A";
            ASSERT_EQ(Poly(X.begin(), X.begin() + d), q);
        }
    }
    int64_t a[4] = {1, 2, 3, 4}, q[4];
    // Horner's steps at 7 are 4, then 3 + 28 = 31, then 2 + 217 = 219 = 17, then 1 + 119 = 120 =
    // 19 mod 101. The last is the returned remainder, the earlier ones are the quotient from the
    // top down.
    EXPECT_EQ(div1(a, 3, 7, q, 101, recip(101)), 19);
    EXPECT_EQ(Poly(q, q + 3), Poly({17, 31, 4}));
}

// Newton's division where quotient and divisor are both long: lengths on both sides of the cutoff
// of each path, quotient shorter, as long as and longer than the divisor, monic and not, all
// p - 1; every word of A against schoolbook long division, nothing written past dA.
class DivisionMethods : public PerLibrary {};
MODP_FOR_LIBRARIES_EXPORTING(DivisionMethods, "poldiv64s");

TEST_P(DivisionMethods, EverySideOfTheNewtonCutoff) {
    auto div = MODP_FN(lib(), poldiv64s);
    namespace cut = modp::poly::cutoff;
    Rng rng(1501);
    SCOPED_TRACE(seed_note(rng.seed()));
    // Around the cutoff of the generic transforms and around that of the AVX2 ones (which of the
    // two applies depends on the processor).
    for (int64_t p : {kP7, kP31, kP31b, kP62, kP63}) {
        const int c = p <= kP31 ? cut::kDivNewtonSmall : cut::kDivNewtonLarge;
        const int ca = p <= kP31 ? cut::kDivNewtonAvx2Small : cut::kDivNewtonAvx2Large;
        int it = 0;
        // Each pair holds the number of quotient coefficients and the divisor's degree, so the
        // dividend has degree dB + lq - 1.
        for (auto [lq, dB] : {std::pair{c - 1, c},
                              {c, c - 1},
                              {c, c},
                              {c + 1, c + 5},
                              {2 * c + 3, c / 2 + 1},
                              {ca - 1, ca},
                              {ca, ca - 1},
                              {ca, ca},
                              {ca + 1, ca + 5}}) {
            const Coeffs kind = it++ % 4 == 0 ? Coeffs::AllPMinus1 : Coeffs::Random;
            const int dA = dB + lq - 1;
            const Poly A = random_poly(rng, dA, p, kind);
            Poly B = random_poly(rng, dB, p, kind);
            // The counter was already advanced above, so the third, sixth and ninth pairs get a
            // monic divisor; the ninth also has p - 1 in its other coefficients.
            if (it % 3 == 0) B[dB] = 1;
            Poly q, r;
            ref_divrem(A, B, p, q, r);
            Poly X(dA + 2, kSentinel);
            std::copy(A.begin(), A.end(), X.begin());
            ASSERT_EQ(div(X.data(), B.data(), dA, dB, p), deg(r))
                << "p=" << p << " lq=" << lq << " dB=" << dB;
            // Padding the reference to full length makes the comparison cover each word: a
            // remainder of low degree must be filled with zeros up to dB - 1.
            r.resize(dB, 0);
            q.resize(lq, 0);
            ASSERT_EQ(Poly(X.begin(), X.begin() + dB), r) << "p=" << p << " lq=" << lq << " dB=" << dB;
            ASSERT_EQ(Poly(X.begin() + dB, X.begin() + dA + 1), q);
            ASSERT_EQ(X[dA + 1], kSentinel);
        }
    }
}

// A stated degree whose leading coefficient is zero: the classical loop's quotient of zeros over
// the untouched low words, at lengths far above the cutoff.
TEST_P(DivisionMethods, ZeroLeadingCoefficientStaysClassical) {
    auto div = MODP_FN(lib(), poldiv64s);
    namespace cut = modp::poly::cutoff;
    Rng rng(1502);
    for (int64_t p : {kP31, kP62}) {
        const int c = std::max(cut::kDivNewtonSmall, cut::kDivNewtonLarge) + 10;
        const int dB = c, dA = 2 * c;
        const Poly A = random_poly(rng, dA, p);
        Poly B = random_poly(rng, dB, p);
        B[dB] = 0;
        Poly X = A;
        // No multiple of B is subtracted, so the return value is the degree of the low dB words of
        // A, while the dA - dB + 1 words above them become zero.
        ASSERT_EQ(div(X.data(), B.data(), dA, dB, p), deg(trimmed(Poly(A.begin(), A.begin() + dB))));
        ASSERT_EQ(Poly(X.begin(), X.begin() + dB), Poly(A.begin(), A.begin() + dB));
        ASSERT_EQ(Poly(X.begin() + dB, X.end()), Poly(dA - dB + 1, 0));
    }
}

// The benchmark's largest case, 2n by n for n = 16384: A = Q B + R at random points, deg R < dB.
TEST_P(DivisionMethods, LargestBenchmarkSize) {
    auto div = MODP_FN(lib(), poldiv64s);
    Rng rng(1503);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : {kP31, kP62}) {
        const int dB = 16384, dA = 2 * dB;
        const Poly A = random_poly(rng, dA, p), B = random_poly(rng, dB, p);
        Poly X = A;
        const int dr = div(X.data(), B.data(), dA, dB, p);
        ASSERT_LT(dr, dB);
        const Poly R(X.begin(), X.begin() + dB), Q(X.begin() + dB, X.end());
        // Two sides of degree at most 32768 that differ agree at no more than 32768 residues, so a
        // wrong quotient or remainder is very unlikely to pass at random points. Evaluation takes
        // linear time, whereas schoolbook division would need about 268 million coefficient steps
        // at this size.
        for (int t = 0; t < 3; ++t) {
            const uint64_t x = static_cast<uint64_t>(rng.residue(p));
            const uint64_t qb = ref_mulmod(static_cast<uint64_t>(ref_eval(Q, x, p)),
                                           static_cast<uint64_t>(ref_eval(B, x, p)), p);
            ASSERT_EQ(ref_eval(A, x, p), ref_addmod(static_cast<int64_t>(qb), ref_eval(R, x, p), p))
                << "x=" << x;
        }
    }
}

}  // namespace
}  // namespace modp::test
