// Dense bivariate addition, products by evaluation and interpolation against the schoolbook
// product, and the printed form.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "modp/libpolybivar1.h"
#include "polyalg2/cutoffs.h"
#include "support/capture.h"
#include "support/params.h"
#include "support/ref_bivar.h"

namespace modp::test {
namespace {

// The scratch the products state: (dCy + 1)(n + 4) + (n + 1)(n + 3) + s(n), plus (k - 2)(dCy + 1)
// (one slot less for a single factor).
size_t product_scratch(int dCx, int dCy, int k) {
    const long n = dCx % 2 ? dCx + 1 : dCx;
    const long s = std::max<long>(2 * n + 6, (n + 1) * (n + 2) / 2 + 1);
    return static_cast<size_t>((dCy + 1) * (n + 4) + (n + 1) * (n + 3) + s + (k - 2) * (dCy + 1L));
}

class BivarMul : public PerLibrary {
protected:
    Bivar mul(const Bivar& A, const Bivar& B, int64_t p) {
        Bivar C(A.dx + B.dx, A.dy + B.dy);
        for (auto& v : C.c) v = -3;
        std::vector<int64_t> W(product_scratch(C.dx, C.dy, 2), -5);
        EXPECT_EQ(MODP_FN(lib(), polmulbivar64s)(A.data(), B.data(), C.data(), A.dx, A.dy, B.dx, B.dy, C.dx,
                                                 C.dy, p, W.data()),
                  0);
        return C;
    }
    Bivar mulN(const std::vector<Bivar>& F, int64_t p) {
        std::vector<int64_t*> ptr;
        std::vector<int> dX, dY;
        int dCx = 0, dCy = 0;
        for (const Bivar& f : F) {
            ptr.push_back(const_cast<int64_t*>(f.data()));
            dX.push_back(f.dx), dY.push_back(f.dy);
            dCx += f.dx, dCy += f.dy;
        }
        Bivar C(dCx, dCy);
        for (auto& v : C.c) v = -3;
        const int k = static_cast<int>(F.size());
        std::vector<int64_t> W(product_scratch(dCx, dCy, k), -5);
        EXPECT_EQ(MODP_FN(lib(), polmulbivarN64s)(ptr.data(), C.data(), dX.data(), dY.data(), dCx, dCy, k, p,
                                                  W.data()),
                  0);
        return C;
    }
};
MODP_FOR_LIBRARIES_EXPORTING(BivarMul, "polmulbivar64s");

TEST_P(BivarMul, MatchesTheSchoolbookProduct) {
    Rng rng(0xb1a);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : {int64_t{1009}, kP31, kP50, kP63}) {
        for (int it = 0; it < iterations(30); ++it) {
            // Unequal bounds in every direction; dCx = dAx + dBx is odd about half of the time.
            const int dAx = static_cast<int>(rng.below(9)), dAy = static_cast<int>(rng.below(7));
            const int dBx = static_cast<int>(rng.below(12)), dBy = static_cast<int>(rng.below(9));
            const Coeffs kind = it % 5 == 0 ? Coeffs::AllPMinus1 : Coeffs::Random;
            Bivar A = random_bivar(rng, dAx, dAy, p, kind), B = random_bivar(rng, dBx, dBy, p, kind);
            Bivar C = mul(A, B, p);
            ASSERT_EQ(C.c, ref_bivar_mul(A, B, p).c)
                << "p=" << p << " A " << dAx << "x" << dAy << " B " << dBx << "x" << dBy;
        }
    }
}

TEST_P(BivarMul, EdgeShapes) {
    const int64_t p = kP31;
    Rng rng(0xb1b);
    // (1 + x)(1 + y) = 1 + x + y + xy.
    Bivar A(1, 0), B(0, 1);
    A.c = {1, 1};
    B.c = {1, 1};
    EXPECT_EQ(mul(A, B, p).c, (std::vector<int64_t>{1, 1, 1, 1}));
    // Constant in x (n = 0), constant in y, and a wide times a tall operand.
    for (auto [ax, ay, bx, by] :
         {std::array<int, 4>{0, 3, 0, 5}, {4, 0, 3, 0}, {2, 0, 3, 1}, {40, 1, 0, 30}}) {
        Bivar P = random_bivar(rng, ax, ay, p), Q = random_bivar(rng, bx, by, p);
        EXPECT_EQ(mul(P, Q, p).c, ref_bivar_mul(P, Q, p).c) << ax << " " << ay << " " << bx << " " << by;
    }
}

// A bound of -1 is the zero polynomial, whose array has no words: the product is zero, every word
// of C written, and nothing of the empty operand read.
TEST_P(BivarMul, ZeroOperandsGiveZero) {
    const int64_t p = kP31;
    Rng rng(0xb1d);
    for (auto [ax, ay, bx, by] :
         {std::array<int, 4>{-1, 2, 3, 1}, {2, -1, 1, 3}, {3, 2, -1, 0}, {0, 1, 2, -1}}) {
        const Bivar A = random_bivar(rng, ax, ay, p), B = random_bivar(rng, bx, by, p);
        EXPECT_EQ(mul(A, B, p).c, std::vector<int64_t>(static_cast<size_t>(ax + bx + 1) * (ay + by + 1), 0))
            << ax << " " << ay << " " << bx << " " << by;
    }
    const std::vector<Bivar> F = {random_bivar(rng, 2, 1, p), random_bivar(rng, -1, 3, p),
                                  random_bivar(rng, 1, 2, p)};
    EXPECT_EQ(mulN(F, p).c, std::vector<int64_t>(3 * 7, 0));
}

TEST_P(BivarMul, ListProductsMatchRepeatedSchoolbook) {
    Rng rng(0xb1c);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : {kP31, kP62}) {
        for (int it = 0; it < iterations(10); ++it) {
            const int k = 1 + static_cast<int>(rng.below(5));
            std::vector<Bivar> F;
            for (int i = 0; i < k; ++i)
                F.push_back(
                    random_bivar(rng, static_cast<int>(rng.below(6)), static_cast<int>(rng.below(5)), p));
            Bivar want = F[0];
            for (int i = 1; i < k; ++i) want = ref_bivar_mul(want, F[i], p);
            ASSERT_EQ(mulN(F, p).c, want.c) << "k=" << k;
        }
    }
}

// Products on both sides of the cutoff between interpolation and Kronecker substitution, whose
// result has just under and just over that many words: lopsided operands keep the schoolbook
// reference short. Every word of C is written in both.
TEST_P(BivarMul, BothSidesOfTheSubstitutionCutoff) {
    Rng rng(0xb1e);
    SCOPED_TRACE(seed_note(rng.seed()));
    const int words = modp::poly::cutoff::kBivarSubstitution;
    for (int64_t p : {kP31, kP63}) {
        const int dAx = 240, dAy = 1, dBx = 10;
        const int tall = (words + dAx + dBx) / (dAx + dBx + 1);  // (dCx + 1)(dBy + 2) about words
        for (int dBy : {tall - 4, tall - 1, tall, tall + 3}) {
            const Bivar A = random_bivar(rng, dAx, dAy, p), B = random_bivar(rng, dBx, dBy, p);
            ASSERT_EQ(mul(A, B, p).c, ref_bivar_mul(A, B, p).c) << "p=" << p << " dBy=" << dBy;
        }
    }
    // The cutoff of the AVX2 transforms: results of 8 (dBy + 4) words.
    const int small = modp::poly::cutoff::kBivarSubstitutionAvx2;
    for (int dBy = small / 8 - 6; dBy <= small / 8 - 2; ++dBy) {
        const Bivar A = random_bivar(rng, 3, 3, kP31), B = random_bivar(rng, 4, dBy, kP31);
        ASSERT_EQ(mul(A, B, kP31).c, ref_bivar_mul(A, B, kP31).c) << "dBy=" << dBy;
    }
    const int64_t p = kP62;
    const std::vector<Bivar> F = {random_bivar(rng, 200, 1, p), random_bivar(rng, 10, 198, p),
                                  random_bivar(rng, 40, 1, p)};
    ASSERT_GE(251 * 201, words);
    const Bivar want = ref_bivar_mul(ref_bivar_mul(F[0], F[1], p), F[2], p);
    ASSERT_EQ(mulN(F, p).c, want.c);
}

class BivarAdd : public PerLibrary {};
MODP_FOR_LIBRARIES_EXPORTING(BivarAdd, "poladdbivar64s");

TEST_P(BivarAdd, WritesOnlyTheRowsAndWordsOfTheSum) {
    const int64_t p = 7;
    // A: three rows of two words; B: one row of three words; C rows of three words.
    const int64_t A[6] = {1, 2, 3, 4, 5, 6}, B[3] = {6, 6, 6};
    std::vector<int64_t> C(9, -1);
    EXPECT_EQ(MODP_FN(lib(), poladdbivar64s)(A, B, C.data(), 1, 2, 2, 0, 2, 2, p), 0);
    EXPECT_EQ(C, (std::vector<int64_t>{0, 1, 6, 3, 4, -1, 5, 6, -1}));
    // The operand with more rows may be either one.
    std::fill(C.begin(), C.end(), -1);
    MODP_FN(lib(), poladdbivar64s)(B, A, C.data(), 2, 0, 1, 2, 2, 2, p);
    EXPECT_EQ(C, (std::vector<int64_t>{0, 1, 6, 3, 4, -1, 5, 6, -1}));
}

class BivarPrint : public PerLibrary {};
MODP_FOR_LIBRARIES_EXPORTING(BivarPrint, "polprintbivar64s");

TEST_P(BivarPrint, Texts) {
    auto print = MODP_FN(lib(), polprintbivar64s);
    const int64_t P[4] = {1, 2, 0, 3};
    EXPECT_EQ(capture_stdout([&] { print(P, 1, 1, "x", "y"); }), "3*x^1*y^1+2*x^1*y^0+1");
    const int64_t Z[4] = {0, 0, 5, 0};
    EXPECT_EQ(capture_stdout([&] { print(Z, 1, 1, "u", "v"); }), "5*u^0*v^1+0");
    const int64_t five[1] = {5};
    EXPECT_EQ(capture_stdout([&] { print(five, 0, 0, "x", "y"); }), "5");
    EXPECT_EQ(capture_stdout([&] { print(P, -1, 3, "x", "y"); }), "0;\n");
    EXPECT_EQ(capture_stdout([&] { print(P, 2, -1, "x", "y"); }), "0;\n");
    EXPECT_EQ(capture_stdout([&] { print(P, -2, 1, "x", "y"); }), "1");
}

}  // namespace
}  // namespace modp::test
