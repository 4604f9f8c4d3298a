// The problem generators against a replay of the generator here: the factors are rebuilt from the
// same draws in the same order, multiplied by the schoolbook bivariate product and evaluated at
// alpha, for square and non-square sizes, and with bounds above the product's degrees.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "modp/libhensel2.h"
#include "support/params.h"
#include "support/ref_lift.h"

namespace modp::test {
namespace {

// Checks generated problems by keeping two copies of one generator state: start() writes a random
// state into the library's exported seed and mult and returns a RefGenerator holding the same
// state. The two generator tests draw the expected factors from that copy, call the library, then
// compare A, the images at alpha and the final seed. The later tests compare repeated calls from
// one state, and feed generated problems to the lifting drivers. The state is global to the
// library, so it has to be set before a create call, and each call that draws moves it on.
class Problems : public PerLibrary {
protected:
    void SetUp() override {
        seed_ = lib().data<uint64_t>("seed");
        mult_ = lib().data<uint64_t>("mult");
    }
    // The state lives in the library and outlasts the fixture, so it is cleared to keep one test's
    // seed from reaching the next.
    void TearDown() override { *seed_ = 0, *mult_ = 0; }
    // Setting the low bit keeps mult from being 0, the value for which every draw is 0.
    RefGenerator start(Rng& rng) {
        RefGenerator g{1 + rng.next(), rng.next() | 1};
        *seed_ = g.seed, *mult_ = g.mult;
        return g;
    }
    uint64_t* seed_ = nullptr;
    uint64_t* mult_ = nullptr;
};
MODP_FOR_LIBRARIES_EXPORTING(Problems, "createProblem2");

// n factors, each of degree at most a in x and e in y.
struct Size {
    int n, a, e;
};
// The edge shapes are a single factor (n = 1), factors free of y (e = 0) and factors free of x (a
// = 0). With a = 0 the replay for createProblem draws nothing and each factor is the constant 1.
const Size kSizes[] = {{1, 4, 4}, {2, 3, 3}, {2, 5, 1}, {3, 1, 4},
                       {3, 4, 0}, {4, 0, 2}, {4, 6, 3}, {5, 2, 2}};

std::vector<int64_t> images_of(const std::vector<Bivar>& f, int a, int64_t alpha, int64_t p) {
    std::vector<int64_t> out;
    for (const Bivar& F : f) {
        Poly r = ref_at_y(F, alpha, p);
        // Evaluation can return fewer than a + 1 coefficients when the top ones vanish at alpha;
        // the padding keeps image j at offset j * (a + 1).
        r.resize(a + 1, 0);
        out.insert(out.end(), r.begin(), r.end());
    }
    return out;
}

TEST_P(Problems, CreateProblemIsTheProductOfMonicFactorsFromTheGenerator) {
    auto create = MODP_FN(lib(), createProblem);
    Rng rng(0x9b01);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : {int64_t{101}, kP31, kP62, kP63}) {
        for (const Size& s : kSizes) {
            // The intended bounds, and bounds above them (rows and columns of zeros).
            for (int extra : {0, 2}) {
                SCOPED_TRACE("n=" + std::to_string(s.n) + " a=" + std::to_string(s.a) +
                             " e=" + std::to_string(s.e) + " extra=" + std::to_string(extra) +
                             " p=" + std::to_string(p));
                const int bx = s.n * s.a + extra, by = s.n * s.e + extra;
                const int64_t alpha = static_cast<int64_t>(rng.below(static_cast<uint64_t>(p)));
                RefGenerator g = start(rng);
                std::vector<Bivar> f;
                for (int j = 0; j < s.n; ++j) {
                    Bivar F(s.a, s.e);
                    // The order of the loops is part of what is tested: row by row in y, x
                    // fastest, and no draw for x^a. A factor with a = 3, e = 3 takes 3 * 4 = 12
                    // draws.
                    for (int y = 0; y <= s.e; ++y)
                        for (int x = 0; x < s.a; ++x) F.at(x, y) = g.draw(p);
                    // Only row 0 gets an x^a term, so the leading coefficient is 1 whatever y is,
                    // and the image at alpha stays monic.
                    F.at(s.a, 0) = 1;
                    f.push_back(F);
                }
                // -1 is not a residue, so a word the library leaves unwritten shows up in the
                // comparison, including those in the zero rows and columns above the product's
                // degrees.
                std::vector<int64_t> A((bx + 1) * (by + 1), -1), images(s.n * (s.a + 1), -1);
                create(A.data(), images.data(), s.n, s.a, s.e, bx, by, alpha, p);
                EXPECT_EQ(A, padded(ref_product(f, p), bx, by).c);
                EXPECT_EQ(images, images_of(f, s.a, alpha, p));
                for (int j = 0; j < s.n; ++j)
                    EXPECT_EQ(images[j * (s.a + 1) + s.a], 1) << "monic image " << j;
                // Equal coefficients alone would not reveal an extra draw after the last one used;
                // the final state does.
                EXPECT_EQ(*seed_, g.seed) << "the number of draws";
            }
        }
    }
}

TEST_P(Problems, CreateProblem2IsTheProductOfFactorsFromTheGenerator) {
    auto create = MODP_FN(lib(), createProblem2);
    Rng rng(0x9b02);
    SCOPED_TRACE(seed_note(rng.seed()));
    constexpr int64_t kGuard = 0x6a6a6a6a;
    constexpr size_t kGuardWords = 32;
    for (int64_t p : {int64_t{1009}, kP31, kP50, kP62, kP63}) {
        for (const Size& s : kSizes) {
            // Leaves out {1, 4, 4}, the one shape with a single factor.
            if (s.n < 2) continue;
            // Square and non-square bounds, odd and even in each direction.
            for (auto [ex, ey] : {std::pair{0, 0}, {1, 0}, {0, 1}, {3, 2}}) {
                // For n = 2, a = 3, e = 3 the bounds (N, M) are (6, 6), (7, 6), (6, 7) and (9, 8).
                const int N = s.n * s.a + ex, M = s.n * s.e + ey;
                SCOPED_TRACE("n=" + std::to_string(s.n) + " a=" + std::to_string(s.a) +
                             " e=" + std::to_string(s.e) + " N=" + std::to_string(N) +
                             " M=" + std::to_string(M) + " p=" + std::to_string(p));
                const int64_t alpha = static_cast<int64_t>(rng.below(static_cast<uint64_t>(p)));
                RefGenerator g = start(rng);
                std::vector<Bivar> f;
                for (int j = 0; j < s.n; ++j) {
                    Bivar F(s.a, s.e);
                    // Here all (a + 1) * (e + 1) coefficients are drawn in storage order, x^a
                    // included, so leading coefficients vary with y and may vanish at alpha.
                    for (auto& v : F.c) v = g.draw(p);
                    f.push_back(F);
                }
                // The workspace as stated, between guard words.
                const size_t np = N + 1, w = 3 * np * (M + 1) + np * np + 2 * np + s.n * (s.e + 1) +
                                             std::max<size_t>(2 * N + 6, np * (N + 2) / 2 + 1);
                std::vector<int64_t> W(w + 2 * kGuardWords, kGuard);
                // The usable part holds -1 rather than 0, so code that counts on a zeroed
                // workspace gives a wrong result.
                std::fill(W.begin() + kGuardWords, W.end() - kGuardWords, -1);
                std::vector<int64_t> A(np * (M + 1), -1), images(s.n * (s.a + 1), -1);
                create(A.data(), images.data(), s.n, s.a, s.e, N, M, alpha, p, W.data() + kGuardWords);
                EXPECT_EQ(A, padded(ref_product(f, p), N, M).c);
                EXPECT_EQ(images, images_of(f, s.a, alpha, p));
                EXPECT_EQ(*seed_, g.seed) << "the number of draws";
                for (size_t i = 0; i < kGuardWords; ++i) {
                    ASSERT_EQ(W[i], kGuard) << "a write before the workspace";
                    ASSERT_EQ(W[W.size() - 1 - i], kGuard) << "a write past the workspace";
                }
            }
        }
    }
}

// The same generator state gives the same problem; with mult = 0 every draw is 0, so the factors of
// createProblem2 are zero (at every point, a zero product) and those of createProblem are x^a.
TEST_P(Problems, ReproducibleFromTheGeneratorState) {
    Rng rng(0x9b03);
    const int n = 3, a = 4, e = 2, N = 12, M = 6;
    // At N = 12 the second choice of the maximum is the larger (92 against 30), so it is used
    // directly.
    const size_t np = N + 1, w = 3 * np * (M + 1) + np * np + 2 * np + n * (e + 1) + np * (N + 2) / 2 + 1;
    for (int round = 0; round < 2; ++round) {
        std::vector<int64_t> A[2], I[2], B[2], J[2];
        // Kept const as the starting state: every call below advances the library's seed, so it is
        // written back before each of the four calls.
        const RefGenerator g = start(rng);
        for (int t = 0; t < 2; ++t) {
            *seed_ = g.seed, *mult_ = g.mult;
            A[t].assign(np * (M + 1), 0), I[t].assign(n * (a + 1), 0);
            std::vector<int64_t> W(w);
            MODP_FN(lib(), createProblem2)(A[t].data(), I[t].data(), n, a, e, N, M, 5, kP31, W.data());
            *seed_ = g.seed, *mult_ = g.mult;
            B[t].assign(np * (M + 1), 0), J[t].assign(n * (a + 1), 0);
            MODP_FN(lib(), createProblem)(B[t].data(), J[t].data(), n, a, e, N, M, 5, kP31);
        }
        EXPECT_EQ(A[0], A[1]);
        EXPECT_EQ(I[0], I[1]);
        EXPECT_EQ(B[0], B[1]);
        EXPECT_EQ(J[0], J[1]);
        // Rules out that the runs agree merely because nothing was generated.
        EXPECT_NE(A[0], std::vector<int64_t>(np * (M + 1), 0));
    }
    *seed_ = 7, *mult_ = 0;
    std::vector<int64_t> A(np * (M + 1), -1), images(n * (a + 1), -1), W(w);
    MODP_FN(lib(), createProblem2)(A.data(), images.data(), n, a, e, N, M, 5, kP31, W.data());
    EXPECT_TRUE(std::all_of(A.begin(), A.end(), [](int64_t v) { return v == 0; }));
    std::vector<int64_t> B(np * (M + 1), -1);
    MODP_FN(lib(), createProblem)(B.data(), images.data(), n, a, e, N, M, 5, kP31);
    // The product of three factors x^4 is x^12, which is word n * a = 12 of row 0; every other
    // word must be 0.
    for (size_t i = 0; i < B.size(); ++i) EXPECT_EQ(B[i], i == static_cast<size_t>(n * a) ? 1 : 0) << i;
}

// Problems of both generators lifted back: the cubic driver on both (createProblem2's leading
// coefficients depend on y), the quartic one on createProblem's. The lifted factors must multiply
// to A and agree with the images at alpha.
TEST_P(Problems, GeneratorProblemsLiftBack) {
    auto cubic = MODP_FN(lib(), HenselLiftCubic);
    auto space = MODP_FN(lib(), allocateSpaceCubic);
    Rng rng(0x9b04);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : {kP31, kP62}) {
        for (const Size& s : {Size{2, 3, 3}, Size{3, 2, 4}, Size{4, 3, 2}}) {
            for (bool monic : {false, true}) {
                const int dx = s.n * s.a, dy = s.n * s.e;
                SCOPED_TRACE("n=" + std::to_string(s.n) + " a=" + std::to_string(s.a) +
                             " e=" + std::to_string(s.e) + (monic ? " createProblem" : " createProblem2") +
                             " p=" + std::to_string(p));
                // Never 0, so p - alpha further down is already a residue.
                const int64_t alpha = 1 + static_cast<int64_t>(rng.below(static_cast<uint64_t>(p - 1)));
                // The returned copy is not needed, since the lift is checked through its product
                // and images, not against replayed factors.
                start(rng);
                std::vector<int64_t> A((dx + 1) * (dy + 1)), images(s.n * (s.a + 1));
                if (monic) {
                    MODP_FN(lib(), createProblem)(A.data(), images.data(), s.n, s.a, s.e, dx, dy, alpha, p);
                } else {
                    const size_t np = dx + 1, w = 3 * np * (dy + 1) + np * np + 2 * np + s.n * (s.e + 1) +
                                                  std::max<size_t>(2 * dx + 6, np * (dx + 2) / 2 + 1);
                    std::vector<int64_t> W(w);
                    MODP_FN(lib(), createProblem2)
                    (A.data(), images.data(), s.n, s.a, s.e, dx, dy, alpha, p, W.data());
                }
                Bivar Ab(dx, dy);
                Ab.c = A;
                // The cubic driver's blocks are twice the size of a full (dx + 1) by (dy + 1)
                // array, 98 words for dx = dy = 6, though only the leading rows up to ydeg[j] are
                // read.
                const size_t block = 2 * static_cast<size_t>(dx + 1) * (dy + 1);
                std::vector<int64_t> F(s.n * block, 0), rowdeg(s.n * (dy + 1), 0), ydeg(s.n, 0),
                    work(space(s.n, dx, dy, s.a), 0);
                const int rc = cubic(A.data(), dx, dy, rowdeg.data(), ydeg.data(), images.data(), s.n, s.a,
                                     F.data(), alpha, work.data(), p);
                ASSERT_EQ(rc, 0);
                std::vector<Bivar> f;
                for (int j = 0; j < s.n; ++j) {
                    // Checked first because ydeg[j] sizes g and with it the number of words copied
                    // out of the block.
                    ASSERT_LE(ydeg[j], dy);
                    Bivar g(dx, static_cast<int>(ydeg[j]));
                    std::copy(F.begin() + j * block, F.begin() + j * block + g.c.size(), g.c.begin());
                    Poly r(images.begin() + j * (s.a + 1), images.begin() + (j + 1) * (s.a + 1));
                    // The image is trimmed because createProblem2 can leave zeros at its top.
                    EXPECT_EQ(ref_at_y(g, alpha, p), trimmed(r)) << "factor " << j;
                    f.push_back(g);
                }
                EXPECT_EQ(padded(ref_product(f, p), dx, dy).c, A);
                // The quartic driver is run only where the leading coefficients are constant in y.
                if (!monic) continue;
                const size_t qblock = static_cast<size_t>(dx + 1) * (dy + 1);
                std::vector<int64_t> Q(s.n * qblock, 0), qwork(quartic_work_words(s.n, dx, dy, s.a));
                ASSERT_EQ(MODP_FN(lib(), HenselLiftQuartic)(A.data(), dx, dy, images.data(), s.n, s.a,
                                                            Q.data(), alpha, qwork.data(), p),
                          0);
                // The same factors, in powers of y - alpha.
                for (int j = 0; j < s.n; ++j) {
                    Bivar q(dx, dy);
                    std::copy(Q.begin() + j * qblock, Q.begin() + (j + 1) * qblock, q.c.begin());
                    // Row k of q is the coefficient of (y - alpha)^k; shifting by -alpha, written
                    // p - alpha, gives powers of y. f[j] came from the cubic driver, so this also
                    // compares the two drivers factor by factor.
                    EXPECT_EQ(ref_shift_y(q, p - alpha, p).c, padded(f[j], dx, dy).c) << "factor " << j;
                }
            }
        }
    }
}

}  // namespace
}  // namespace modp::test
