// Shifts in y and in x against shifts by binomial expansion, the strips of wide rows, and the
// inverse conversions.
#include <gtest/gtest.h>

#include <vector>

#include "modp/libpolybivar1.h"
#include "polyalg2/cutoffs.h"
#include "support/capture.h"
#include "support/params.h"
#include "support/ref_bivar.h"

namespace modp::test {
namespace {

class Shifts : public PerLibrary {
protected:
    // Shifts P in place by b through altDiv2. The workspace is 32 words per row of P and starts as
    // -1, so that a result relying on zeroed scratch would show up.
    void alt_div2(Bivar& P, int64_t b, int64_t p) {
        std::vector<int64_t> W(32 * (P.dy + 1), -1);
        MODP_FN(lib(), altDiv2)(P.data(), P.dx, P.dy, b, W.data(), p);
    }
};
MODP_FOR_LIBRARIES_EXPORTING(Shifts, "altDiv2");

// Q holds P(x, y + b). Shifting by -b must give P again, and so must ExpandOutBivar, which reads
// the rows of Q as coefficients of powers of y - b.
TEST_P(Shifts, AltDiv2IsTheShiftInYAndIsUndoneTwoWays) {
    Rng rng(0x5a1);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : {int64_t{97}, kP31, kP63}) {
        // Narrow rows, exactly one strip, two strips (32 + 9 columns), several strips.
        for (int dx : {0, 5, 31, 32, 40, 64, 100}) {
            for (int dy : {0, 1, 2, 7, 13}) {
                // b is drawn from 1..p-1 so that p - b, used below for the shift back, is a
                // residue as well; b = 0 would make it p.
                const int64_t b = 1 + static_cast<int64_t>(rng.below(static_cast<uint64_t>(p - 1)));
                const Bivar P = random_bivar(rng, dx, dy, p);
                Bivar Q = P;
                alt_div2(Q, b, p);
                ASSERT_EQ(Q.c, ref_shift_y(P, b, p).c) << "dx=" << dx << " dy=" << dy << " p=" << p;
                Bivar back = Q;
                alt_div2(back, p - b, p);
                EXPECT_EQ(back.c, P.c);
                back = Q;
                MODP_FN(lib(), ExpandOutBivar)(back.data(), dx, dy, b, p);
                EXPECT_EQ(back.c, P.c);
            }
        }
    }
}

TEST_P(Shifts, ExpandOutBivarExpandsPowersOfYMinusAlpha) {
    Rng rng(0x5a2);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : {kP31, kP62}) {
        for (int64_t alpha : {int64_t{0}, int64_t{1}, p - 1, rng.residue(p)}) {
            const Bivar P = random_bivar(rng, 3, 6, p);
            Bivar Q = P;
            MODP_FN(lib(), ExpandOutBivar)(Q.data(), P.dx, P.dy, alpha, p);
            // Replacing y by y - alpha is a shift by -alpha, stored as p - alpha. For alpha = 0
            // that would be p, which is not a residue, so 0 is passed; for alpha = p - 1 the shift
            // is 1.
            EXPECT_EQ(Q.c, ref_shift_y(P, p - alpha == p ? 0 : p - alpha, p).c) << alpha;
        }
    }
}

TEST_P(Shifts, UnivariateShifts) {
    const int64_t p = kP31;
    std::vector<int64_t> v{0, 0, 1};
    MODP_FN(lib(), addPol)(v.data(), 2, p);
    EXPECT_EQ(v, (std::vector<int64_t>{1, 2, 1}));
    v = {0, 0, 1};
    // x^2 becomes (x + 2)^2 = 4 + 4x + x^2, and the return value is the degree passed in.
    EXPECT_EQ(MODP_FN(lib(), TaylorShift2)(v.data(), 2, 2, p), 2);
    EXPECT_EQ(v, (std::vector<int64_t>{4, 4, 1}));
    v = {9};
    EXPECT_EQ(MODP_FN(lib(), TaylorShift2)(v.data(), 0, 5, p), 0);
    EXPECT_EQ(v[0], 9);
    MODP_FN(lib(), addPol)(v.data(), 0, p);
    EXPECT_EQ(v[0], 9);

    Rng rng(0x5a3);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t q : {kP31b, kP63}) {
        for (int m : {1, 2, 9, 40}) {
            const Poly f = random_poly(rng, m, q);
            const int64_t a = rng.residue(q);
            Poly g = f;
            MODP_FN(lib(), TaylorShift2)(g.data(), m, a, q);
            EXPECT_EQ(g, ref_taylor_shift(f, a, q));
            g = f;
            MODP_FN(lib(), addPol)(g.data(), m, q);
            EXPECT_EQ(g, ref_taylor_shift(f, 1, q));
        }
    }
    // Coefficient by coefficient, 1 + (p - 1) = p wraps to 0, (p - 1) + (p - 1) = 2p - 2 wraps to
    // p - 2, and 5 + 3 = 8 needs no reduction.
    const int64_t A[3] = {1, p - 1, 5}, B[3] = {p - 1, p - 1, 3};
    int64_t C[3];
    MODP_FN(lib(), poladdFast)(A, B, C, 2, p);
    EXPECT_EQ(std::vector<int64_t>(C, C + 3), (std::vector<int64_t>{0, p - 2, 8}));
}

// Long shifts, in one column (TaylorShift2) and column by column (ExpandF2).
TEST_P(Shifts, LongShiftsAroundTheConvolutionCutoff) {
    Rng rng(0x5a4);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (const LongShift& c :
         long_shifts(rng, poly::cutoff::taylor_convolution(kP31), poly::cutoff::taylor_convolution(kP62),
                     poly::cutoff::kTaylorKaratsubaBelow)) {
        const int m = static_cast<int>(c.f.size()) - 1;
        Poly g = c.f;
        ASSERT_EQ(MODP_FN(lib(), TaylorShift2)(g.data(), m, c.a, c.p), m);
        ASSERT_EQ(g, ref_taylor_horner(c.f, c.a, c.p)) << "m=" << m << " p=" << c.p;
    }
    // Two columns of nr + 1 rows each, block stride 2 (nr + 1) (nc + 1).
    const int64_t p = kP62;
    // The degree lies past twice the convolution cutoff for p, so each column is a long shift,
    // while having only two columns keeps the block small.
    const int nr = 2 * poly::cutoff::taylor_convolution(p) + 3, nc = 1;
    const int64_t b = rng.residue(p);
    // Only the first nr + 1 of the block's 2 (nr + 1) rows are filled. The rest keep -7, which is
    // no residue, so that a write there shows up.
    std::vector<int64_t> F(2 * (nr + 1) * (nc + 1), -7);
    Poly col[2] = {random_poly(rng, nr, p), random_poly(rng, nr, p)};
    for (int r = 0; r <= nr; ++r)
        for (int c = 0; c <= nc; ++c) F[r * (nc + 1) + c] = col[c][r];
    MODP_FN(lib(), ExpandF2)(F.data(), 1, nc, nr, b, p);
    for (int c = 0; c <= nc; ++c) {
        const Poly want = ref_taylor_horner(col[c], b, p);
        for (int r = 0; r <= nr; ++r) ASSERT_EQ(F[r * (nc + 1) + c], want[r]) << "r=" << r << " c=" << c;
    }
    for (size_t i = (nr + 1) * (nc + 1); i < F.size(); ++i) ASSERT_EQ(F[i], -7) << "beyond rows 0..nr";
}

// Degree -1 is the zero polynomial: the conversions leave the caller's words as they were, and
// changebase3 neither touches A nor stops the process.
TEST_P(Shifts, ZeroPolynomialsAreLeftAlone) {
    const int64_t p = kP31;
    // -4 is not a residue, so even reducing the word modulo p would change it.
    int64_t P[1] = {-4};
    MODP_FN(lib(), ExpandOutBivar)(P, 3, -1, 5, p);
    EXPECT_EQ(P[0], -4);
    const reciprocal64 R = MODP_FN(lib(), recip1)(static_cast<uint64_t>(p));
    const modp_prime_record rec{p, R.shift, R.inverse, R.norm};
    int64_t A[1] = {-4};
    const int64_t one[1] = {1};
    EXPECT_EQ(capture_stdout([&] { MODP_FN(lib(), changebase3)(A, one, one, one, -1, rec); }), "");
    EXPECT_EQ(A[0], -4);
}

TEST_P(Shifts, ExpandF2ShiftsEveryColumnOfEveryBlock) {
    Rng rng(0x5a4);
    SCOPED_TRACE(seed_note(rng.seed()));
    const int64_t p = kP50;
    const int nc = 4, nr = 5, cnt = 3;
    // Each block has room for 2 (nr + 1) rows of w words: here w = 5 and stride = 2 * 6 * 5 = 60,
    // of which the first 30 words are shifted.
    const size_t w = nc + 1, stride = 2 * (nr + 1) * w;
    std::vector<int64_t> F(cnt * stride);
    // The upper rows get random values too, so that a shift reaching into them would change them
    // and be noticed below.
    for (auto& v : F) v = rng.residue(p);
    for (int r = 0; r <= nr; ++r) F[stride + r * w + 2] = 0;  // column 2 of block 1 is zero
    const int64_t b = rng.residue(p);
    std::vector<int64_t> G = F;
    MODP_FN(lib(), ExpandF2)(G.data(), cnt, nc, nr, b, p);
    for (int j = 0; j < cnt; ++j) {
        Bivar P(nc, nr);
        std::copy(F.begin() + j * stride, F.begin() + j * stride + P.c.size(), P.c.begin());
        const Bivar want = ref_shift_y(P, b, p);
        EXPECT_TRUE(std::equal(want.c.begin(), want.c.end(), G.begin() + j * stride)) << j;
        // The rows beyond nr are not touched.
        EXPECT_TRUE(std::equal(F.begin() + j * stride + P.c.size(), F.begin() + (j + 1) * stride,
                               G.begin() + j * stride + P.c.size()));
    }
    for (int r = 0; r <= nr; ++r) EXPECT_EQ(G[stride + r * w + 2], 0);
}

// The coefficient of x^j in A(x + c) is 1/j! times the sum over i >= j of A[i] i! *
// c^(i-j)/(i-j)!. V1 supplies i!, V2 supplies 1/i! and B supplies c^i/i!, which turns the shift
// into one convolution.
TEST_P(Shifts, ChangeBase3IsATaylorShiftWithFactorialTables) {
    Rng rng(0x5a5);
    SCOPED_TRACE(seed_note(rng.seed()));
    auto rec1 = MODP_FN(lib(), recip1);
    for (int64_t p : {kP31, kP50, kP63}) {
        const reciprocal64 R = rec1(static_cast<uint64_t>(p));
        const modp_prime_record rec{p, R.shift, R.inverse, R.norm};
        for (int n : {0, 1, 2, 5, 30, 100}) {
            const Poly A = random_poly(rng, n, p);
            const int64_t c = rng.residue(p);
            Poly V1(n + 1), V2(n + 1), B(n + 1);
            int64_t fact = 1;
            for (int i = 0; i <= n; ++i) {
                if (i > 0) fact = static_cast<int64_t>(ref_mulmod(fact, i, p));
                V1[i] = fact;
                // The inverse exists only while i! is non-zero modulo p, so n has to stay below p;
                // the largest n here is 100.
                V2[i] = ref_inverse(fact, p);
                B[i] = static_cast<int64_t>(ref_mulmod(ref_powmod(c, i, p), V2[i], p));
            }
            Poly got = A;
            MODP_FN(lib(), changebase3)(got.data(), B.data(), V1.data(), V2.data(), n, rec);
            EXPECT_EQ(got, ref_taylor_shift(A, c, p)) << "n=" << n;
        }
        // n = 0: A[0]*B[0].
        int64_t a0 = 3;
        // b0 is not the 1 that the tables above have at index 0, so the multiplication shows: 3(p
        // - 2) = 3p - 6, which is p - 6 modulo p.
        const int64_t b0 = p - 2, one = 1;
        MODP_FN(lib(), changebase3)(&a0, &b0, &one, &one, 0, rec);
        EXPECT_EQ(a0, p - 6);
    }
}

}  // namespace
}  // namespace modp::test
