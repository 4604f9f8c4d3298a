// Interpolation through the precomputed matrix: every polynomial of degree <= n comes back from
// its values, on primes of both dot-product kernels; the compressed matrix is all an even-degree
// interpolation reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "modp/libpolybivar1.h"
#include "support/params.h"
#include "support/ref_poly.h"

namespace modp::test {
namespace {

std::vector<int64_t> symmetric(int n, int64_t p) {
    std::vector<int64_t> x(n + 1);
    x[0] = 0;
    for (int k = 1; 2 * k <= n; ++k) x[2 * k - 1] = k, x[2 * k] = p - k;
    if (n % 2) x[n] = (n + 1) / 2;
    return x;
}

size_t setup_scratch(int n) { return std::max<size_t>(2 * n + 6, (n + 1) * (n + 2) / 2 + 1); }
size_t matrix_words(int n) { return n % 2 ? (n + 1) * (n + 1) : 1 + n * (n + 2) / 2; }

class Lagrange : public PerLibrary {
protected:
    // The interpolant of f's values at x, through a matrix cut to the words its form occupies and
    // scratch of exactly the stated sizes, so that reads or writes beyond them are caught.
    Poly interpolate(const std::vector<int64_t>& x, const Poly& f, int64_t p, int64_t* counter) {
        const int n = static_cast<int>(x.size()) - 1;
        std::vector<int64_t> M((n + 1) * (n + 1), -7), W(setup_scratch(n));
        MODP_FN(lib(), LagInterpSetup)(M.data(), x.data(), n, W.data(), p);
        std::vector<int64_t> Mc(M.begin(), M.begin() + static_cast<long>(matrix_words(n)));
        std::vector<int64_t> y(n + 1), c(n + 1, -1), We(n / 2 + 1);
        for (int i = 0; i <= n; ++i) y[i] = ref_eval(f, static_cast<uint64_t>(x[i]), p);
        MODP_FN(lib(), LagInterpEval)(Mc.data(), y.data(), c.data(), n, We.data(), p, counter);
        return c;
    }
};
MODP_FOR_LIBRARIES_EXPORTING(Lagrange, "LagInterpEval");

TEST_P(Lagrange, RecoversEveryPolynomialAtTheSymmetricPoints) {
    Rng rng(0x1a91);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : {kP31, kP50, kP62, kP63}) {
        SCOPED_TRACE(p);
        for (int n = 0; n <= 41; ++n) {
            SCOPED_TRACE(n);
            for (int it = 0; it < iterations(2); ++it) {
                Poly f = it == 0 ? random_poly(rng, n, p, Coeffs::AllPMinus1)
                                 : random_poly(rng, static_cast<int>(rng.below(n + 1)), p);
                int64_t counter = 5;
                Poly c = interpolate(symmetric(n, p), f, p, &counter);
                f.resize(n + 1, 0);
                EXPECT_EQ(c, f);
                EXPECT_EQ(counter, n % 2 ? 5 : 6);
            }
        }
    }
}

// Odd degrees use the full matrix, which serves any distinct points with x_0 = 0.
TEST_P(Lagrange, OddDegreesInterpolateAtArbitraryPoints) {
    Rng rng(0x1a92);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : {kP31b, kP63}) {
        for (int n = 1; n <= 15; n += 2) {
            std::vector<int64_t> x{0};
            while (static_cast<int>(x.size()) <= n) {
                const int64_t v = rng.residue(p);
                if (std::find(x.begin(), x.end(), v) == x.end()) x.push_back(v);
            }
            Poly f = random_poly(rng, n, p);
            int64_t counter = 0;
            EXPECT_EQ(interpolate(x, f, p, &counter), f) << "n=" << n << " p=" << p;
            EXPECT_EQ(counter, 0);
        }
    }
}

TEST_P(Lagrange, SmallMatrices) {
    const int64_t p = 101;
    std::vector<int64_t> M(25), W(setup_scratch(4));
    auto x = symmetric(0, p);
    MODP_FN(lib(), LagInterpSetup)(M.data(), x.data(), 0, W.data(), p);
    EXPECT_EQ(M[0], 1);
    // n = 2, points 0, 1, -1: L_0 = 1 - z^2, L_1 = (z + z^2)/2. Compressed: [z^0]L_0, then the z^2
    // row (L_0, L_1) = (-1, 1/2), then the z row (0, 1/2).
    x = symmetric(2, p);
    MODP_FN(lib(), LagInterpSetup)(M.data(), x.data(), 2, W.data(), p);
    const int64_t half = 51;
    EXPECT_EQ(std::vector<int64_t>(M.begin(), M.begin() + 5),
              (std::vector<int64_t>{1, p - 1, half, 0, half}));
}

// The matrix word by word against the Lagrange basis built directly: L_i = prod_{k != i} (z - x_k)
// / (x_i - x_k). Odd n: the full matrix, row j the coefficients of z^j. Even n = 2m: [z^0] L_0, the
// m rows of z^2, z^4, ..., z^2m and then the m rows of z, z^3, ..., z^(2m-1), each holding that
// coefficient of L_0, L_1, L_3, ..., L_{2m-1}.
TEST_P(Lagrange, MatrixLayoutIsTheLagrangeBasis) {
    for (int64_t p : {kP31, kP63}) {
        for (int n : {1, 3, 4, 6, 7}) {
            const std::vector<int64_t> x = symmetric(n, p);
            std::vector<Poly> L(n + 1);
            for (int i = 0; i <= n; ++i) {
                Poly l{1};
                int64_t h = 1;
                for (int k = 0; k <= n; ++k) {
                    if (k == i) continue;
                    l = ref_mul(l, Poly{ref_submod(0, x[k], p), 1}, p);
                    h = static_cast<int64_t>(ref_mulmod(h, ref_submod(x[i], x[k], p), p));
                }
                l = ref_scale(l, ref_inverse(h, p), p);
                l.resize(n + 1, 0);
                L[i] = l;
            }
            std::vector<int64_t> want;
            if (n % 2) {
                for (int j = 0; j <= n; ++j)
                    for (int i = 0; i <= n; ++i) want.push_back(L[i][j]);
            } else {
                const int m = n / 2;
                want.push_back(L[0][0]);
                for (int parity : {0, 1})
                    for (int t = 0; t < m; ++t) {
                        const int j = 2 * t + 2 - parity;
                        want.push_back(L[0][j]);
                        for (int k = 1; k <= m; ++k) want.push_back(L[2 * k - 1][j]);
                    }
            }
            ASSERT_EQ(want.size(), matrix_words(n));
            std::vector<int64_t> M((n + 1) * (n + 1), -7), W(setup_scratch(n), -7);
            MODP_FN(lib(), LagInterpSetup)(M.data(), x.data(), n, W.data(), p);
            EXPECT_EQ(std::vector<int64_t>(M.begin(), M.begin() + static_cast<long>(want.size())), want)
                << "n=" << n << " p=" << p;
        }
    }
}

class DotProducts : public PerLibrary {};
MODP_FOR_LIBRARIES_EXPORTING(DotProducts, "DotProductP");

TEST_P(DotProducts, MatchTheExactSumOnTheirPrimes) {
    Rng rng(0xd07);
    SCOPED_TRACE(seed_note(rng.seed()));
    struct Case {
        int64_t p;
        bool delayed;  // DotProduct too (p < 2^50)
    };
    for (const Case& cs : {Case{kP31, true}, Case{kP50, true}, Case{kP62, false}, Case{kP63, false}}) {
        for (int len : {0, 1, 2, 3, 4, 5, 7, 64, 1000}) {
            for (const Coeffs kind : {Coeffs::AllPMinus1, Coeffs::Random}) {
                Poly a(len), b(len);
                for (int i = 0; i < len; ++i)
                    a[i] = kind == Coeffs::AllPMinus1 ? cs.p - 1 : rng.residue(cs.p),
                    b[i] = kind == Coeffs::AllPMinus1 ? cs.p - 1 : rng.residue(cs.p);
                u128 s = 0;
                for (int i = 0; i < len; ++i)
                    s = (s + static_cast<u128>(a[i]) * b[i]) % static_cast<u128>(cs.p);
                const int64_t want = static_cast<int64_t>(s);
                EXPECT_EQ(MODP_FN(lib(), DotProductP)(a.data(), b.data(), len - 1, cs.p), want) << len;
                if (cs.delayed) {
                    EXPECT_EQ(MODP_FN(lib(), DotProduct)(a.data(), b.data(), len - 1, cs.p), want) << len;
                }
            }
        }
    }
}

}  // namespace
}  // namespace modp::test
