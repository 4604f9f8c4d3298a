// The closed-form interpolation matrix of the symmetric points against the matrix that
// LagInterpSetup builds from the points, word for word, and against interpolation itself.
#include "hensel2/symmetric.h"

#include <gtest/gtest.h>

#include <vector>

#include "modp/libhensel2.h"
#include "support/params.h"
#include "support/ref_poly.h"
#include "support/rng.h"

namespace modp::test {
namespace {

class SymmetricInterp : public PerLibrary {};
MODP_FOR_LIBRARIES_EXPORTING(SymmetricInterp, "LagInterpSetup");

// Even degrees from 0 up, at small and large primes; with p just above n the factorials
// (m + g)! come close to p.
TEST_P(SymmetricInterp, MatchesLagInterpSetup) {
    Rng rng(0x5e77);
    for (int64_t p : {int64_t{3}, int64_t{101}, int64_t{10007}, kP31, kP31b, kP50, kP62, kP63}) {
        for (int n = 0; n <= 70; n += 2) {
            if (p <= n) continue;
            SCOPED_TRACE("p=" + std::to_string(p) + " n=" + std::to_string(n));
            const size_t E = static_cast<size_t>(n) + 1;
            std::vector<int64_t> x(E, 0), want(E * E, -1), got(E * E, -1);
            for (int k = 1; 2 * k <= n; ++k) x[2 * k - 1] = k, x[2 * k] = p - k;
            std::vector<int64_t> W(2 * E + 6 + (E + 1) * (E + 2) / 2 + 1);
            MODP_FN(lib(), LagInterpSetup)(want.data(), x.data(), n, W.data(), p);
            std::vector<int64_t> V(static_cast<size_t>(hensel::symmetric_setup_words(n)),
                                   static_cast<int64_t>(rng.next()));
            ASSERT_TRUE(hensel::symmetric_interp_setup(got.data(), n, V.data(), p,
                                                       hensel::Reducer(static_cast<uint64_t>(p))));
            const size_t words = 1 + static_cast<size_t>(n) * (n + 2) / 2;
            for (size_t i = 0; i < words; ++i) ASSERT_EQ(got[i], want[i]) << "word " << i;
            for (size_t i = words; i < got.size(); ++i)
                ASSERT_EQ(got[i], -1) << "word " << i << " past the matrix";
        }
    }
}

// The matrix interpolates: LagInterpEval with it gives back a random polynomial of degree <= n
// from its values at the points.
TEST_P(SymmetricInterp, Interpolates) {
    Rng rng(0x5e78);
    for (int64_t p : {int64_t{10007}, kP31, kP62}) {
        for (int n : {2, 8, 32, 64}) {
            std::vector<int64_t> c(n + 1), y(n + 1), x(n + 1, 0), got(n + 1), W(n / 2 + 1);
            for (auto& v : c) v = rng.residue(p);
            for (int k = 1; 2 * k <= n; ++k) x[2 * k - 1] = k, x[2 * k] = p - k;
            for (int i = 0; i <= n; ++i) y[i] = ref_eval(c, static_cast<uint64_t>(x[i]), p);
            std::vector<int64_t> M(1 + static_cast<size_t>(n) * (n + 2) / 2),
                V(hensel::symmetric_setup_words(n));
            ASSERT_TRUE(hensel::symmetric_interp_setup(M.data(), n, V.data(), p,
                                                       hensel::Reducer(static_cast<uint64_t>(p))));
            int64_t counter = 0;
            MODP_FN(lib(), LagInterpEval)(M.data(), y.data(), got.data(), n, W.data(), p, &counter);
            EXPECT_EQ(got, c) << "p=" << p << " n=" << n;
        }
    }
}

// Points that are not distinct residues (p <= n) and odd degrees are left to LagInterpSetup:
// refused, nothing written.
TEST(SymmetricInterpRefusal, PointsThatCollideOrOddDegree) {
    std::vector<int64_t> M(64, -1), W(64, -1);
    const hensel::Reducer red(7);
    EXPECT_FALSE(hensel::symmetric_interp_setup(M.data(), 8, W.data(), 7, red));
    EXPECT_FALSE(hensel::symmetric_interp_setup(M.data(), 6, W.data(), 5, red));
    EXPECT_FALSE(hensel::symmetric_interp_setup(M.data(), 3, W.data(), 7, red));
    for (int64_t v : M) EXPECT_EQ(v, -1);
}

}  // namespace
}  // namespace modp::test
