// Single convolution coefficients and accumulated products with every coefficient p - 1, where
// an unreduced 128-bit sum overflows soonest.
#include <gtest/gtest.h>

#include <vector>

#include "modp/libpolybivar1.h"
#include "support/params.h"
#include "support/ref_poly.h"

namespace modp::test {
namespace {

class Kernels : public PerLibrary {};
MODP_FOR_LIBRARIES_EXPORTING(Kernels, "fastPolyMult");

const int64_t kP61 = 2305843009213693951;  // 2^61 - 1

// Checks convol(A, B, lo, hi, k, p), the sum of A[i]*B[k-i] for i from lo to hi modulo p, first on
// hand-worked cases and then against a sum reduced after every term.
TEST_P(Kernels, Convol64sSumsOneCoefficient) {
    auto convol = MODP_FN(lib(), convol64s);
    const std::vector<int64_t> ones(5, 1);
    for (int64_t p : {int64_t{97}, kP61}) {
        const std::vector<int64_t> m(5, p - 1);
        // Each coefficient p - 1 is -1, so the five products are 1 each and the sum is 5 for both
        // primes.
        EXPECT_EQ(convol(m.data(), m.data(), 0, 4, 4, p), 5) << p;
    }
    // With lo = 3 above hi = 2 the window holds no term, so the sum is 0.
    EXPECT_EQ(convol(ones.data(), ones.data(), 3, 2, 4, 97), 0);
    Rng rng(0xc0);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : {kP50, kP62, kP63}) {
        for (int len : {1, 2, 3, 4, 5, 6, 7, 8, 9, 33, 1000}) {
            for (const Coeffs kind : {Coeffs::AllPMinus1, Coeffs::Random}) {
                const Poly A = random_poly(rng, len - 1, p, kind), B = random_poly(rng, len - 1, p, kind);
                // Coefficient k of A*B over a window lo..hi inside both arrays.
                const int k = len - 1, lo = static_cast<int>(rng.below(len)), hi = k;
                // Reducing at each step keeps s below p, so adding one more product of two
                // residues cannot overflow 128 bits.
                u128 s = 0;
                for (int i = lo; i <= hi; ++i)
                    s = (s + static_cast<u128>(A[i]) * B[k - i]) % static_cast<u128>(p);
                EXPECT_EQ(convol(A.data(), B.data(), lo, hi, k, p), static_cast<int64_t>(s))
                    << p << " " << len;
            }
        }
    }
}

TEST_P(Kernels, FastPolyMultAddsTheProductExactly) {
    auto fpm = MODP_FN(lib(), fastPolyMult);
    {
        const int64_t p = kP31;
        // A*B = (1 + x)(1 - x) = 1 - x^2 and C starts as 1 + x, so the result is 2 + x - x^2, with
        // -1 stored as p - 1.
        int64_t C[3] = {1, 1, 0};
        const int64_t A[2] = {1, 1}, B[2] = {1, p - 1};
        EXPECT_EQ(fpm(A, B, C, 1, 1, p), 0);
        EXPECT_EQ(std::vector<int64_t>(C, C + 3), (std::vector<int64_t>{2, 1, p - 1}));
    }
    Rng rng(0xc1);
    SCOPED_TRACE(seed_note(rng.seed()));
    // Long rows with every coefficient p - 1: many terms per coefficient on both paths.
    for (int64_t p : {kP50, kP62, kP63}) {
        for (auto [da, db] : {std::pair{0, 0}, {3, 3}, {4, 4}, {5, 9}, {64, 17}, {300, 299}}) {
            for (const Coeffs kind : {Coeffs::AllPMinus1, Coeffs::Random}) {
                const Poly A = random_poly(rng, da, p, kind), B = random_poly(rng, db, p, kind);
                Poly C = random_poly(rng, da + db, p, kind);
                Poly want = ref_add(C, ref_mul(A, B, p), p);
                // Vector equality compares lengths too, so the expected sum is padded with zeros
                // to C's length.
                want.resize(C.size(), 0);
                EXPECT_EQ(fpm(A.data(), B.data(), C.data(), da, db, p), 0);
                EXPECT_EQ(C, want) << p << " " << da << " " << db;
            }
        }
    }
    // Nothing to add.
    int64_t c0 = 7;
    const int64_t a0 = 3;
    // Degree -1 makes A empty, so the product has no terms and the 7 must survive.
    fpm(&a0, &a0, &c0, -1, 0, 101);
    EXPECT_EQ(c0, 7);
}

}  // namespace
}  // namespace modp::test
