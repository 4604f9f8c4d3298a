// The products of trailing factors, the coprimality verdict and the inverses, checked by their
// defining identities on random coprime factor sets.
#include <gtest/gtest.h>

#include <vector>

#include "modp/libpolybivar1.h"
#include "support/capture.h"
#include "support/params.h"
#include "support/ref_factors.h"

namespace modp::test {
namespace {

class MultiEuclid : public PerLibrary {
protected:
    // P from MultiEEA into a block of junk, so that every word it should write is seen written.
    std::vector<int64_t> products(const FactorSet& s, int64_t p, int* verdict) {
        std::vector<int64_t> P(cofactor_words(s.n, s.d), -1), W(s.d + 5 + 4 * s.n * s.d, -1);
        const std::string out = capture_stdout(
            [&] { *verdict = MODP_FN(lib(), MultiEEA)(s.packed.data(), s.d, s.n, P.data(), W.data(), p); });
        if (s.total_degree() == s.n * s.d) {
            EXPECT_EQ(out, "");
        }
        return P;
    }
};
MODP_FOR_LIBRARIES_EXPORTING(MultiEuclid, "MultiEEA");

TEST_P(MultiEuclid, ProductsInversesAndVerdict) {
    Rng rng(0xeea);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : {int64_t{10007}, kP31, kP50, kP63}) {
        for (int n = 2; n <= 8; ++n) {
            for (int it = 0; it < iterations(2); ++it) {
                const bool exact = it == 0;
                const int d = 1 + static_cast<int>(rng.below(7));
                const FactorSet s = random_factor_set(rng, n, d, exact, p);
                int verdict = 7;
                const std::vector<int64_t> P = products(s, p, &verdict);
                if (exact) {
                    EXPECT_EQ(verdict, 0);
                }
                for (int k = 1; k < n; ++k) {
                    Poly want = s.trailing_product(k, p);
                    want.resize(static_cast<size_t>(n - k) * d + 1, 0);
                    const auto at = P.begin() + static_cast<long>(cofactor_offset(n, d, k));
                    EXPECT_EQ(Poly(at, at + static_cast<long>(want.size())), want) << "k=" << k;
                }
                // S_j * P_{j+1} = 1 mod f_j, deg S_j < deg f_j.
                const int m = n * d;
                std::vector<int64_t> S((n - 1) * (m + 1), 0), W(4 * n * (d + 1), -1);
                std::vector<int> Sdeg(n - 1, -5);
                MODP_FN(lib(), generateGcdexS)
                (s.packed.data(), n, d, P.data(), m, S.data(), Sdeg.data(), W.data(), p);
                for (int j = 0; j + 1 < n; ++j) {
                    ASSERT_GE(Sdeg[j], 0);
                    ASSERT_LT(Sdeg[j], deg(s.f[j]));
                    const Poly Sj(S.begin() + j * (m + 1), S.begin() + j * (m + 1) + Sdeg[j] + 1);
                    EXPECT_NE(Sj.back(), 0);
                    EXPECT_EQ(ref_rem(ref_mul(Sj, s.trailing_product(j + 1, p), p), s.f[j], p), Poly{1})
                        << "n=" << n << " j=" << j << " p=" << p;
                }
            }
        }
    }
}

TEST_P(MultiEuclid, SharedFactorsAreReported) {
    Rng rng(0xeeb);
    const int64_t p = kP31;
    for (int n : {2, 3, 5}) {
        FactorSet s = random_factor_set(rng, n, 3, true, p);
        // f_0 again as the last factor.
        s.f[n - 1] = s.f[0];
        std::copy(s.f[0].begin(), s.f[0].end(), s.packed.begin() + (n - 1) * (s.d + 1));
        int verdict = 0;
        products(s, p, &verdict);
        EXPECT_EQ(verdict, -1) << n;
    }
    // One factor: nothing to form or check.
    const int64_t f[3] = {1, 2, 1};
    int64_t W[16];
    EXPECT_EQ(MODP_FN(lib(), MultiEEA)(f, 2, 1, nullptr, W, p), 0);
}

TEST_P(MultiEuclid, TwoLinearFactors) {
    const int64_t p = 101;
    // f_0 = x + 1, f_1 = x: P_1 = x and S_0 = x^-1 mod (x + 1) = -1.
    const int64_t F[4] = {1, 1, 0, 1};
    int64_t P[2] = {-1, -1}, W[32], S[2] = {-1, -1};
    int Sdeg[1] = {-5};
    EXPECT_EQ(MODP_FN(lib(), MultiEEA)(F, 1, 2, P, W, p), 0);
    EXPECT_EQ(std::vector<int64_t>(P, P + 2), (std::vector<int64_t>{0, 1}));
    MODP_FN(lib(), generateGcdexS)(F, 2, 1, P, 1, S, Sdeg, W, p);
    EXPECT_EQ(Sdeg[0], 0);
    EXPECT_EQ(S[0], p - 1);
}

}  // namespace
}  // namespace modp::test
