// Products of dense polynomials on both accumulation paths against schoolbook products in
// unsigned __int128: random coefficients and all coefficients p - 1, degrees -1 to a few
// hundred, every permitted aliasing.
#include <gtest/gtest.h>

#include "modp/libgcd8.h"
#include "modp/libhensel2.h"
#include "modp/libvsolve4.h"
#include "support/params.h"
#include "support/ref_poly.h"

namespace modp::test {
namespace {

// Each test walks poly_primes(), draws operands from a generator with a fixed seed, calls one
// library's exported functions and compares the results with the ref_ helpers. Fresh output arrays
// mostly carry one extra word holding kSentinel, which must survive the call and so exposes a
// write past the product. The same operands are then multiplied again with the output laid over an
// input. Polynomials are stored lowest coefficient first, with degree -1 for zero. Three of the
// four tests finish with a small product worked by hand.
constexpr int64_t kSentinel = 0x5E5E5E5E;

// Random factor pairs for one prime: mostly random coefficients, every fifth all p - 1.
struct Case {
    Poly A, B;
};
// The braces of the return value evaluate left to right, so A is drawn before B and a given seed
// always yields the same pair; ordinary function arguments would not promise that order.
Case random_case(Rng& rng, int64_t p, int it) {
    const Coeffs kind = it % 5 == 0 ? Coeffs::AllPMinus1 : Coeffs::Random;
    return {random_poly(rng, random_degree(rng), p, kind), random_poly(rng, random_degree(rng), p, kind)};
}

// A negative n yields an empty polynomial; n must not exceed v.size().
Poly head(const Poly& v, int n) { return Poly(v.begin(), v.begin() + std::max(n, 0)); }

class Products : public PerLibrary {};
MODP_FOR_LIBRARIES_EXPORTING(Products, "polmul64s");

TEST_P(Products, MulMatchesSchoolbookWithAliasing) {
    auto mul = MODP_FN(lib(), polmul64s);
    Rng rng(401);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : poly_primes()) {
        for (int it = 0; it < iterations(40); ++it) {
            const auto [A, B] = random_case(rng, p, it);
            const int dA = deg(A), dB = deg(B);
            const Poly want = ref_mul(A, B, p);
            // A product of degrees dA and dB has dA + dB + 1 coefficients. Two zero factors would
            // give -1, so the floor of 1 keeps the array and its sentinel index valid.
            const int n = std::max(dA + dB + 1, 1);
            Poly C(n + 1, kSentinel);
            ASSERT_EQ(mul(A.data(), B.data(), C.data(), dA, dB, p), deg(want)) << "dA=" << dA << " dB=" << dB;
            if (dA < 0 || dB < 0) {
                ASSERT_EQ(C, Poly(n + 1, kSentinel)) << "a zero factor leaves C untouched";
                continue;
            }
            ASSERT_EQ(trimmed(head(C, n)), want) << "p=" << p;
            ASSERT_EQ(C[n], kSentinel);
            // The aliased arrays have room for the whole product, with the factor in the low
            // words. An implementation that stores a coefficient before its last read of the
            // overwritten factor fails here.
            Poly CA(n, 0), CB(n, 0);
            std::copy(A.begin(), A.end(), CA.begin());
            std::copy(B.begin(), B.end(), CB.begin());
            ASSERT_EQ(mul(CA.data(), B.data(), CA.data(), dA, dB, p), deg(want));
            ASSERT_EQ(trimmed(CA), want) << "C = A";
            ASSERT_EQ(mul(A.data(), CB.data(), CB.data(), dA, dB, p), deg(want));
            ASSERT_EQ(trimmed(CB), want) << "C = B";
        }
    }
    // (x + 1)(x - 1) = x^2 - 1.
    const int64_t p = kP31b;
    int64_t a[2] = {1, 1}, b[2] = {p - 1, 1}, c[3];
    EXPECT_EQ(mul(a, b, c, 1, 1, p), 2);
    // The middle coefficient is 1 * 1 + 1 * (p - 1) = p, which must come back reduced to 0.
    EXPECT_EQ(Poly(c, c + 3), Poly({p - 1, 0, 1}));
}

TEST_P(Products, SqrEqualsMulOfAWithItself) {
    auto mul = MODP_FN(lib(), polmul64s);
    auto sqr = MODP_FN(lib(), polsqr64s);
    Rng rng(402);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : poly_primes()) {
        for (int it = 0; it < iterations(40); ++it) {
            // Degrees around 12 with coefficients near p make the cross sums exceed 2^127 on the
            // largest primes unless they are reduced before doubling.
            const int d = it % 2 ? 10 + static_cast<int>(rng.below(5)) : random_degree(rng);
            // Iterations 5, 15, 25 and so on are both odd and multiples of 5, so they join a
            // degree near 12 with coefficients that are all p - 1.
            const Poly A = random_poly(rng, d, p, it % 5 == 0 ? Coeffs::AllPMinus1 : Coeffs::Random);
            const int n = std::max(2 * d + 1, 1);
            Poly S(n + 1, kSentinel), M(n + 1, kSentinel);
            const int ds = sqr(A.data(), S.data(), d, p);
            ASSERT_EQ(ds, mul(A.data(), A.data(), M.data(), d, d, p));
            // Whole arrays are compared, so sqr must also agree with mul on the word past the
            // product and, for d < 0, on leaving the output alone.
            ASSERT_EQ(S, M) << "d=" << d << " p=" << p;
            if (d < 0) continue;
            ASSERT_EQ(trimmed(head(S, n)), ref_mul(A, A, p));
            Poly in(n, 0);
            std::copy(A.begin(), A.end(), in.begin());
            ASSERT_EQ(sqr(in.data(), in.data(), d, p), ds);
            ASSERT_EQ(in, head(S, n)) << "C = A";
        }
    }
}

class HenselProducts : public PerLibrary {};
MODP_FOR_LIBRARIES_EXPORTING(HenselProducts, "polfma64s");

TEST_P(HenselProducts, MulRecFmaAndDotProduct) {
    auto mulrec = MODP_FN(lib(), polmulrec64s);
    auto fma = MODP_FN(lib(), polfma64s);
    auto dot = MODP_FN(lib(), dotprod64s);
    Rng rng(403);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : poly_primes()) {
        for (int it = 0; it < iterations(30); ++it) {
            const auto [A, B] = random_case(rng, p, it);
            const int dA = deg(A), dB = deg(B);
            const Poly want = ref_mul(A, B, p);
            const int n = std::max(dA + dB + 1, 1);
            // C starts as zeros without a sentinel; for a zero factor only the returned degree is
            // checked.
            Poly C(n, 0), CA(n, 0);
            ASSERT_EQ(mulrec(A.data(), B.data(), C.data(), dA, dB, p), deg(want));
            if (dA >= 0 && dB >= 0) {
                ASSERT_EQ(trimmed(C), want);
                std::copy(A.begin(), A.end(), CA.begin());
                ASSERT_EQ(mulrec(CA.data(), B.data(), CA.data(), dA, dB, p), deg(want));
                ASSERT_EQ(trimmed(CA), want) << "C = A";
            }
            // C + A*B with C shorter, as long as, or longer than the product.
            const int dC = random_degree(rng);
            const Poly C0 = random_poly(rng, dC, p);
            // The words above dC hold the sentinel, not zero, so fma must not read them as
            // coefficients of C. With dC = 2 and a product of degree 5, F has 7 words: 3 to 5 must
            // be overwritten and F[6] must stay.
            Poly F(std::max(dC, dA + dB) + 2, kSentinel);
            std::copy(C0.begin(), C0.end(), F.begin());
            const int got = fma(A.data(), B.data(), F.data(), dA, dB, dC, p);
            const Poly sum = ref_add(C0, want, p);
            const int top = std::max(dC, dA + dB);
            if (dA < 0 || dB < 0) {
                ASSERT_EQ(got, dC);
            } else {
                // When the leading terms of C and A*B cancel, the degree returned must be that of
                // the sum, below top.
                ASSERT_EQ(got, deg(sum));
                ASSERT_EQ(trimmed(head(F, top + 1)), sum);
            }
            ASSERT_EQ(F[top + 1], kSentinel);
            // Dot product of the common part.
            const int m = std::min(dA, dB) + 1;
            int64_t d0 = 0;
            for (int i = 0; i < m; ++i)
                d0 = ref_addmod(d0, static_cast<int64_t>(ref_mulmod(A[i], B[i], p)), p);
            // A zero factor makes m = 0, and the expected sum is then 0.
            ASSERT_EQ(dot(A.data(), B.data(), m, p), d0);
        }
    }
    // A product of lower degree than C leaves C's upper entries as they were.
    int64_t a[2] = {1, 1}, b[1] = {2}, c[4] = {1, 1, 1, 5};
    EXPECT_EQ(fma(a, b, c, 1, 0, 3, 101), 3);
    // 2(x + 1) adds 2 to the two lowest words only: 1 + 2 = 3 twice, then 1 and 5 unchanged.
    EXPECT_EQ(Poly(c, c + 4), Poly({3, 3, 1, 5}));
    EXPECT_EQ(dot(a, b, 0, 101), 0);
}

class LinearFactorProduct : public PerLibrary {};
MODP_FOR_LIBRARIES_EXPORTING(LinearFactorProduct, "polmul164s");

TEST_P(LinearFactorProduct, TimesXPlusA) {
    auto mul1 = MODP_FN(lib(), polmul164s);
    auto recip = MODP_FN(lib(), recip1);
    Rng rng(404);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : poly_primes()) {
        for (int it = 0; it < iterations(30); ++it) {
            const int d = random_degree(rng);
            const Poly A = random_poly(rng, d, p, it % 5 == 0 ? Coeffs::AllPMinus1 : Coeffs::Random);
            const int64_t a = rng.residue(p);
            // Room for the d + 1 coefficients of A, the new leading one, and a sentinel. The
            // product is formed in place.
            Poly X(d + 3, kSentinel);
            std::copy(A.begin(), A.end(), X.begin());
            mul1(X.data(), d, a, p, recip(p));
            if (d < 0) {
                ASSERT_EQ(X[0], 0);
                continue;
            }
            // No trimming is needed: x + a is monic, so the leading coefficient of A moves up
            // unchanged and stays non-zero.
            ASSERT_EQ(head(X, d + 2), ref_mul(A, Poly({a, 1}), p));
            ASSERT_EQ(X[d + 2], kSentinel);
        }
    }
    int64_t x[3] = {3, 4, 0};
    mul1(x, 1, 7, 101, recip(101));
    // (4x + 3)(x + 7) = 4x^2 + (28 + 3)x + 21.
    EXPECT_EQ(Poly(x, x + 3), Poly({21, 31, 4}));
}

}  // namespace
}  // namespace modp::test
