// Contents of factors, rescaling with its printed lines, and the product check.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "modp/libpolybivar1.h"
#include "support/capture.h"
#include "support/params.h"
#include "support/ref_bivar.h"

namespace modp::test {
namespace {

class Contents : public PerLibrary {
protected:
    int content(const Bivar& F, int d, int len, int64_t p, Poly& G) {
        G.assign(len + 1, -9);
        std::vector<int64_t> W(len + 1, -9);
        return MODP_FN(lib(), Content)(F.data(), G.data(), d, F.dx, len, p, W.data());
    }
};
MODP_FOR_LIBRARIES_EXPORTING(Contents, "Content");

TEST_P(Contents, SmallFactors) {
    const int64_t p = 101;
    Poly G;
    struct Case {
        std::vector<int64_t> rows;  // two rows of two words: x-coefficients of y^0, y^1
        int deg;
        Poly g;
    };
    const Case cases[] = {
        {{1, 1, 1, 1}, 1, {1, 1}},   // x(y + 1) + (y + 1): 1 + y
        {{0, 1, 1, 0}, 0, {1, 0}},   // x + y: 1
        {{0, 2, 0, 1}, 1, {2, 1}},   // x(y + 2): the single column, not made monic
        {{0, 4, 0, 2}, 1, {4, 2}},   // x(2y + 4)
        {{3, 6, 0, 0}, 0, {1, 0}},   // 3 + 6x: the monic gcd of the constants
        {{0, 0, 0, 0}, -1, {0, 0}},  // no non-zero coefficient: -1 and G zero
    };
    for (const Case& c : cases) {
        Bivar F(1, 1);
        F.c = c.rows;
        EXPECT_EQ(content(F, 1, 1, p, G), c.deg);
        EXPECT_EQ(G, c.g);
    }
    // Columns beyond d are not taken: only column 0 (y) is.
    Bivar F(1, 1);
    F.c = {0, 1, 1, 0};
    EXPECT_EQ(content(F, 0, 1, p, G), 1);
    EXPECT_EQ(G, (Poly{0, 1}));
}

TEST_P(Contents, IsTheGcdOfTheColumns) {
    Rng rng(0xc0c);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : {kP31, kP63}) {
        for (int it = 0; it < iterations(20); ++it) {
            // F = g(y) * H(x, y): the content is a multiple of g; the reference takes the gcd of the
            // columns directly.
            const int dx = 1 + static_cast<int>(rng.below(5)), dg = static_cast<int>(rng.below(4));
            const int dh = static_cast<int>(rng.below(4));
            Bivar g(0, dg), H = random_bivar(rng, dx, dh, p);
            g.c = random_poly(rng, dg, p);
            const Bivar F = ref_bivar_mul(H, g, p);
            const int len = F.dy + static_cast<int>(rng.below(3));
            Bivar Fp(F.dx, len);  // zero rows above F's
            std::copy(F.c.begin(), F.c.end(), Fp.c.begin());
            const int d = static_cast<int>(rng.below(dx + 1));
            Poly want;
            int nonzero = 0;
            for (int c = 0; c <= d; ++c) {
                Poly col(len + 1);
                for (int r = 0; r <= len; ++r) col[r] = Fp.at(c, r);
                col = trimmed(col);
                if (col.empty()) continue;
                want = nonzero++ ? ref_gcd(want, col, p) : col;
            }
            Poly G;
            const int deg = content(Fp, d, len, p, G);
            ASSERT_EQ(deg, static_cast<int>(want.size()) - 1);
            want.resize(len + 1, 0);
            EXPECT_EQ(G, want);
        }
    }
}

class ScaleFactors : public PerLibrary {};
MODP_FOR_LIBRARIES_EXPORTING(ScaleFactors, "scalefactors");

TEST_P(ScaleFactors, ScalesEachBlockToItsImageAndSaysSo) {
    const int64_t p = kP63;
    const int64_t dfx = 2, ny = 1, a = 3;
    const size_t w = dfx + 1, stride = 2 * (ny + 1) * w;
    std::vector<int64_t> F(2 * stride, 0);
    // Block 0: row 0 = 1 + 3x (top index 1 < dfx); row 1 = 2; rows 2, 3 must stay.
    F[0] = 1, F[1] = 3, F[w] = 2, F[2 * w] = 11, F[3 * w + 2] = 12;
    // Block 1: row 0 with a top coefficient of 2^32 + 5 at x^2.
    const int64_t big = (int64_t{1} << 32) + 5;
    F[stride + 2] = big, F[stride + w + 1] = 1;
    std::vector<int64_t> R(2 * (a + 1), 0);
    R[1] = 6;                                 // R_0[m] with m = 1
    R[(a + 1) + 2] = (int64_t{1} << 33) - 1;  // R_1[2]
    const int64_t c1 = static_cast<int64_t>(ref_mulmod(R[(a + 1) + 2], ref_inverse(big, p), p));
    std::vector<int64_t> G = F;
    const std::string out = capture_stdout([&] {
        MODP_FN(lib(), scalefactors)
        (G.data(), R.data(), 2, a, dfx, ny, p);
    });
    char line[64];
    std::snprintf(line, sizeof line, "c=%d\n", static_cast<int>(static_cast<uint32_t>(c1)));
    EXPECT_EQ(out, "dfx = 1, LCF = 3\nLCF0 = 6\nc=2\ndfx = 2, LCF = 5\nLCF0 = -1\n" + std::string(line));
    EXPECT_EQ(G[0], 2);
    EXPECT_EQ(G[1], 6);
    EXPECT_EQ(G[w], 4);
    EXPECT_EQ(G[2 * w], 11);
    EXPECT_EQ(G[3 * w + 2], 12);
    EXPECT_EQ(G[stride + 2], R[(a + 1) + 2]);
    EXPECT_EQ(G[stride + w + 1], c1);
}

class CompareFactors : public PerLibrary {};
MODP_FOR_LIBRARIES_EXPORTING(CompareFactors, "ComparePolyFactorsBivar");

TEST_P(CompareFactors, ReportsWhetherTheFactorsMultiplyToA) {
    Rng rng(0xcf);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : {kP31, kP63}) {
        for (int it = 0; it < iterations(8); ++it) {
            const int n = 1 + static_cast<int>(rng.below(4));
            const int64_t alpha = it % 2 ? rng.residue(p) : 0;
            std::vector<Bivar> G;
            int dx = 0, dy = 0;
            for (int j = 0; j < n; ++j) {
                G.push_back(
                    random_bivar(rng, static_cast<int>(rng.below(4)), static_cast<int>(rng.below(3)), p));
                // Non-zero factors, so that a change in one changes the product.
                G.back().at(0, 0) = 1 + static_cast<int64_t>(rng.below(static_cast<uint64_t>(p - 1)));
                dx += G.back().dx, dy += G.back().dy;
            }
            Bivar A = G[0];
            for (int j = 1; j < n; ++j) A = ref_bivar_mul(A, G[j], p);
            // Factor blocks in powers of y - alpha: the rows of G_j(x, z + alpha).
            const size_t w = dx + 1, block = w * (dy + 1);
            std::vector<int64_t> F(2 * n * block, 0);
            for (int j = 0; j < n; ++j) {
                const Bivar S = ref_shift_y(G[j], alpha, p);
                for (int r = 0; r <= S.dy; ++r)
                    for (int i = 0; i <= S.dx; ++i) F[2 * j * block + r * w + i] = S.at(i, r);
            }
            const std::vector<int64_t> F0 = F, A0 = A.c;
            int res = -1;
            EXPECT_EQ(capture_stdout([&] {
                          res = MODP_FN(lib(), ComparePolyFactorsBivar)(A.data(), F.data(), dx, dy, n, alpha,
                                                                        p);
                      }),
                      "");
            EXPECT_EQ(res, 0);
            {
                int64_t& v = A.c[rng.below(A.c.size())];
                v = (v + 1) % p;
            }
            EXPECT_EQ(MODP_FN(lib(), ComparePolyFactorsBivar)(A.data(), F.data(), dx, dy, n, alpha, p), 1);
            A.c = A0;
            {
                // A term of the last factor within its own bounds: the change of the product then
                // lies inside the rows and columns compared.
                const size_t i = rng.below(G.back().dx + 1), r = rng.below(G.back().dy + 1);
                int64_t& v = F[2 * (n - 1) * block + r * w + i];
                v = (v + 1) % p;
            }
            EXPECT_EQ(MODP_FN(lib(), ComparePolyFactorsBivar)(A.data(), F.data(), dx, dy, n, alpha, p), 1);
            EXPECT_EQ(A.c, A0);
        }
    }
}

// With a bound of -1 A and the blocks have no words: there is nothing to compare and nothing to
// convert, and the check holds.
TEST_P(CompareFactors, EmptyBoundsCompareNothing) {
    const int64_t A[1] = {5}, F[1] = {7};
    for (auto [dx, dy] : {std::pair{-1, 2}, {3, -1}}) {
        EXPECT_EQ(MODP_FN(lib(), ComparePolyFactorsBivar)(A, F, dx, dy, 2, 3, kP31), 0) << dx << " " << dy;
    }
}

}  // namespace
}  // namespace modp::test
