// The cubic lift checked by what defines its result: the factors multiply to A (times the product
// of the scalings of the images), each factor at y = alpha is its image, rowdeg and ydeg describe
// the factors exactly, and nothing outside the arrays and the workspace size is touched.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hensel2/lift_problems.h"
#include "modp/libhensel2.h"
#include "support/capture.h"
#include "support/params.h"

namespace modp::test {
namespace {

constexpr int64_t kGuard = 0x5a5a5a5a5a5a5a5;
constexpr int kGuardWords = 64;

// One call with every output array between guard words and the workspace exactly the size
// allocateSpaceCubic gives (its first n(d + 1) words zero, the rest filled with junk).
struct LiftRun {
    int rc = 0;
    std::string out;
    int n = 0, dx = 0, dy = 0;
    std::vector<int64_t> factors, rowdeg, ydeg, work;
    int64_t* block(int j) {
        return factors.data() + kGuardWords + static_cast<size_t>(j) * 2 * (dx + 1) * (dy + 1);
    }
    bool guards_intact() const {
        for (const std::vector<int64_t>* v : {&factors, &rowdeg, &ydeg, &work})
            for (int i = 0; i < kGuardWords; ++i)
                if ((*v)[i] != kGuard || (*v)[v->size() - 1 - i] != kGuard) return false;
        return true;
    }
};

std::vector<int64_t> guarded(size_t words, int64_t fill) {
    std::vector<int64_t> v(words + 2 * kGuardWords, fill);
    for (int i = 0; i < kGuardWords; ++i) v[i] = v[v.size() - 1 - i] = kGuard;
    return v;
}

class CubicLift : public PerLibrary {
protected:
    LiftRun lift(const int64_t* A, int dx, int dy, const int64_t* images, int n, int d, int64_t alpha,
                 int64_t p) {
        LiftRun r;
        r.n = n, r.dx = dx, r.dy = dy;
        const int nn = n > 0 ? n : 1;
        const int64_t words = MODP_FN(lib(), allocateSpaceCubic)(nn, dx, dy, d);
        r.factors = guarded(static_cast<size_t>(nn) * 2 * (dx + 1) * (dy + 1), 0);
        r.rowdeg = guarded(static_cast<size_t>(nn) * (dy + 1), -7);
        r.ydeg = guarded(nn, -7);
        r.work = guarded(words, 0x1234567);
        std::fill(r.work.begin() + kGuardWords, r.work.begin() + kGuardWords + nn * (d + 1), 0);
        r.out = capture_stdout([&] {
            r.rc = MODP_FN(lib(), HenselLiftCubic)(
                A, dx, dy, r.rowdeg.data() + kGuardWords, r.ydeg.data() + kGuardWords, images, n, d,
                r.factors.data() + kGuardWords, alpha, r.work.data() + kGuardWords, p);
        });
        return r;
    }
    LiftRun lift(const LiftProblem& pr) {
        const std::vector<int64_t> images = pr.packed_images();
        const std::vector<int64_t> A = pr.A.c;
        LiftRun r = lift(A.data(), pr.dx, pr.dy, images.data(), pr.n, pr.d, pr.alpha, pr.p);
        EXPECT_EQ(A, pr.A.c) << "A changed";
        EXPECT_EQ(images, pr.packed_images()) << "images changed";
        return r;
    }

    // Checks a successful lift of pr: Pi F_j = scale * A, F_j(x, alpha) = r_j, rowdeg and ydeg
    // exact, the unused rows and entries untouched.
    void check(LiftRun& r, const LiftProblem& pr) {
        ASSERT_EQ(r.rc, 0) << r.out;
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(r.guards_intact());
        std::vector<Bivar> F;
        const int w = pr.dx + 1;
        for (int j = 0; j < pr.n; ++j) {
            const int64_t* blk = r.block(j);
            const int yd = static_cast<int>(r.ydeg[kGuardWords + j]);
            ASSERT_GE(yd, 0);
            ASSERT_LE(yd, pr.dy);
            Bivar f(pr.dx, yd);
            for (int row = 0; row <= 2 * pr.dy + 1; ++row)
                for (int i = 0; i <= pr.dx; ++i) {
                    const int64_t v = blk[row * w + i];
                    if (row <= yd)
                        f.at(i, row) = v;
                    else
                        EXPECT_EQ(v, 0) << "factor " << j << " row " << row << " above its y-degree";
                }
            for (int row = 0; row <= pr.dy; ++row) {
                const int64_t rd = r.rowdeg[kGuardWords + j * (pr.dy + 1) + row];
                if (row > yd) {
                    EXPECT_EQ(rd, -7) << "rowdeg written above the y-degree";
                    continue;
                }
                Poly rowp(f.c.begin() + row * w, f.c.begin() + (row + 1) * w);
                EXPECT_EQ(rd, deg(trimmed(rowp))) << "factor " << j << " row " << row;
            }
            EXPECT_FALSE(trimmed(Poly(f.c.begin() + yd * w, f.c.begin() + (yd + 1) * w)).empty())
                << "top row of factor " << j << " is zero";
            EXPECT_EQ(ref_at_y(f, pr.alpha, pr.p), pr.images[j]) << "factor " << j << " at y = alpha";
            F.push_back(f);
        }
        if (static_cast<int64_t>(pr.dx) * pr.dy > 4096) {
            // Large problems: the product at random points (a non-zero difference of these degrees
            // vanishes at a random point with probability below 2^-20).
            Rng rng(0x9e3779b9);
            for (int t = 0; t < 4; ++t) {
                const int64_t x = rng.residue(pr.p), y = rng.residue(pr.p);
                int64_t lhs = 1;
                for (const Bivar& f : F)
                    lhs = static_cast<int64_t>(ref_mulmod(lhs, ref_eval_xy(f, x, y, pr.p), pr.p));
                EXPECT_EQ(lhs,
                          static_cast<int64_t>(ref_mulmod(ref_eval_xy(pr.A, x, y, pr.p), pr.scale, pr.p)))
                    << "the product of the factors differs from scale * A";
            }
            return;
        }
        const Bivar prod = ref_product(F, pr.p);
        for (int row = 0; row <= prod.dy; ++row)
            for (int i = 0; i <= prod.dx; ++i) {
                const int64_t want = i <= pr.dx && row <= pr.dy
                                         ? static_cast<int64_t>(ref_mulmod(pr.A.at(i, row), pr.scale, pr.p))
                                         : 0;
                ASSERT_EQ(prod.at(i, row), want)
                    << "the product of the factors differs from scale * A at x^" << i << " y^" << row;
            }
    }
};
MODP_FOR_LIBRARIES_EXPORTING(CubicLift, "HenselLiftCubic");

int64_t random_alpha(Rng& rng, int64_t p, int it) { return it % 3 == 0 ? 0 : rng.residue(p); }

// Random problems from random factors: constant, monic and y-dependent leading coefficients,
// alpha = 0 and alpha != 0, equal and unequal x-degrees, both accumulation paths.
TEST_P(CubicLift, LiftsRandomFactorisations) {
    Rng rng(0xc0b1c);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : {int64_t{10007}, kP31, kP50, kP62, kP63}) {
        for (Lead lead : {Lead::Monic, Lead::Constant, Lead::InY}) {
            for (int it = 0; it < iterations(4); ++it) {
                const int n = 2 + static_cast<int>(rng.below(5));
                std::vector<int> ax, ay;
                for (int j = 0; j < n; ++j) {
                    ax.push_back(1 + static_cast<int>(rng.below(it % 2 ? 4 : 2)));
                    ay.push_back(static_cast<int>(rng.below(4)));
                }
                const LiftProblem pr = make_lift_problem(rng, p, random_alpha(rng, p, it), ax, ay, lead);
                SCOPED_TRACE("p=" + std::to_string(p) + " n=" + std::to_string(n) +
                             " dx=" + std::to_string(pr.dx) + " dy=" + std::to_string(pr.dy) +
                             " alpha=" + std::to_string(pr.alpha));
                LiftRun r = lift(pr);
                check(r, pr);
            }
        }
    }
}

// Many factors: the product trees of n = 2 .. 22 leaves, their carried nodes and the correction of
// every level are what the lift's error coefficients come from.
TEST_P(CubicLift, LiftsManyFactors) {
    Rng rng(0xc0b1d);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int n = 2; n <= 22; ++n) {
        const int64_t p = n % 2 ? kP31 : kP62;
        std::vector<int> ax(n), ay(n);
        for (int j = 0; j < n; ++j)
            ax[j] = 1 + static_cast<int>(rng.below(2)), ay[j] = static_cast<int>(rng.below(3));
        const LiftProblem pr =
            make_lift_problem(rng, p, random_alpha(rng, p, n), ax, ay, n % 3 ? Lead::InY : Lead::Monic);
        SCOPED_TRACE("n=" + std::to_string(n));
        LiftRun r = lift(pr);
        check(r, pr);
    }
}

// The largest problem of the benchmark grid (8 factors of bidegree (32, 32)) in the workspace
// that allocateSpaceCubic sizes, guard words right after it.
TEST_P(CubicLift, LargestBenchmarkProblemFitsItsWorkspace) {
    Rng rng(0xc0b1e);
    for (int64_t p : {kP31, kP62}) {
        const LiftProblem pr = make_lift_problem(rng, p, rng.residue(p), std::vector<int>(8, 32),
                                                 std::vector<int>(8, 32), Lead::Monic);
        LiftRun r = lift(pr);
        check(r, pr);
    }
}

// The example worked by hand: A = ((1 + y)x + 1) x, images x + 1 and x at alpha = 0. The error of
// step 1 vanishes once the leading-coefficient term y x is taken off; the rows are written anyway.
TEST_P(CubicLift, WorkedExample) {
    const int64_t p = kP31;
    // x^1: 1, x^2: 1 + y.
    const std::vector<int64_t> A = {0, 1, 1, 0, 0, 1};
    const std::vector<int64_t> images = {1, 1, 0, 1};
    LiftRun r = lift(A.data(), 2, 1, images.data(), 2, 1, 0, p);
    ASSERT_EQ(r.rc, 0) << r.out;
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(r.guards_intact());
    EXPECT_EQ(std::vector<int64_t>(r.block(0), r.block(0) + 12),
              (std::vector<int64_t>{1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(std::vector<int64_t>(r.block(1), r.block(1) + 12),
              (std::vector<int64_t>{0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(r.ydeg[kGuardWords], 1);
    EXPECT_EQ(r.ydeg[kGuardWords + 1], 0);
    EXPECT_EQ(r.rowdeg[kGuardWords + 0], 1);
    EXPECT_EQ(r.rowdeg[kGuardWords + 1], 1);
    EXPECT_EQ(r.rowdeg[kGuardWords + 2], 1);
    EXPECT_EQ(r.rowdeg[kGuardWords + 3], -7);
}

// Edge shapes: dy = 0 (no step at all), a factor that does not involve y, a constant leading
// coefficient that is not 1, two factors of small degree (their product formed row by row) and of
// larger degree (through the series).
TEST_P(CubicLift, EdgeShapes) {
    Rng rng(0xc0b1f);
    for (int64_t p : {kP31, kP63}) {
        for (const auto& shape :
             std::vector<std::pair<std::vector<int>, std::vector<int>>>{{{2, 3}, {0, 0}},
                                                                        {{1, 2, 1}, {0, 2, 0}},
                                                                        {{3, 1}, {2, 0}},
                                                                        {{1, 1}, {5, 5}},
                                                                        {{17, 16}, {2, 1}}}) {
            for (Lead lead : {Lead::Constant, Lead::InY}) {
                const LiftProblem pr =
                    make_lift_problem(rng, p, rng.residue(p), shape.first, shape.second, lead);
                LiftRun r = lift(pr);
                check(r, pr);
                for (int j = 0; j < pr.n; ++j)
                    if (shape.second[j] == 0 && lead == Lead::Constant) {
                        EXPECT_EQ(r.ydeg[kGuardWords + j], 0);
                    }
            }
        }
    }
}

// x-degrees on both sides of the methods' cutoffs: two factors multiplied row by row up to dx = 32
// and through the series above it; the corrections from the per-factor matrices up to dx = 128 and
// by divisions above it. Every lead, alpha = 0 and alpha != 0, small, 31-, 50- and 62-bit primes.
TEST_P(CubicLift, LiftsAroundTheMethodCutoffs) {
    Rng rng(0xc0b22);
    SCOPED_TRACE(seed_note(rng.seed()));
    const std::vector<std::pair<std::vector<int>, std::vector<int>>> shapes = {
        {{15, 16}, {2, 1}},        {{16, 16}, {1, 3}},        {{16, 17}, {2, 2}},       {{17, 17}, {0, 2}},
        {{42, 42, 43}, {1, 0, 1}}, {{42, 43, 43}, {1, 1, 0}}, {{43, 43, 43}, {0, 1, 1}}};
    int it = 0;
    for (int64_t p : {int64_t{10007}, kP31, kP50, kP62})
        for (const auto& shape : shapes)
            for (Lead lead : {Lead::Monic, Lead::Constant, Lead::InY}) {
                const LiftProblem pr =
                    make_lift_problem(rng, p, random_alpha(rng, p, it++), shape.first, shape.second, lead);
                SCOPED_TRACE("p=" + std::to_string(p) + " n=" + std::to_string(pr.n) +
                             " dx=" + std::to_string(pr.dx) + " dy=" + std::to_string(pr.dy) +
                             " alpha=" + std::to_string(pr.alpha));
                LiftRun r = lift(pr);
                check(r, pr);
            }
}

// Where the top row's x-degree m has r_j[m] = 0 the factor is scaled by its highest non-zero
// coefficient at y = alpha: F_0 = x^2 + y x has top row x, and F_0(x, 0) = x^2.
TEST_P(CubicLift, NormalisesByAnExistingCoefficient) {
    for (int64_t p : {kP31, kP62}) {
        LiftProblem pr;
        pr.p = p, pr.alpha = 0, pr.n = 2, pr.dx = 3, pr.dy = 1, pr.d = 2, pr.scale = 1;
        Bivar f0(2, 1), f1(1, 0);
        f0.at(2, 0) = 1, f0.at(1, 1) = 1;
        f1.at(0, 0) = 1, f1.at(1, 0) = 1;
        pr.G = {f0, f1};
        pr.A = ref_product(pr.G, p);
        pr.images = {Poly{0, 0, 1}, Poly{1, 1}};
        LiftRun r = lift(pr);
        check(r, pr);
        EXPECT_EQ(r.block(0)[2], 1);
        EXPECT_EQ(r.block(0)[4 + 1], 1);
    }
}

TEST_P(CubicLift, OneFactorIsRefused) {
    const std::vector<int64_t> A = {1, 1}, images = {1, 1};
    LiftRun r = lift(A.data(), 1, 0, images.data(), 1, 1, 0, kP31);
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.out, "This algorithm requires n >= 2");
    EXPECT_TRUE(r.guards_intact());
    for (size_t i = kGuardWords; i + kGuardWords < r.factors.size(); ++i) EXPECT_EQ(r.factors[i], 0);
    for (size_t i = kGuardWords; i + kGuardWords < r.ydeg.size(); ++i) EXPECT_EQ(r.ydeg[i], -7);
}

// Images with a common factor: the coprimality verdict stops the lift before any row above 0 is
// written. A cofactor divisible by its image, (x + 1) against (x + 1)(x + 3), and two images of
// degree 2 sharing x + 1 with neither dividing the other's cofactor.
TEST_P(CubicLift, NonCoprimeImagesAreRefused) {
    const int64_t p = kP62;
    // A = (x + 1 + y)(x + 1 + 2y)(x + 3), images (x + 1), (x + 1), (x + 3) at alpha = 0.
    Bivar a(1, 1), b(1, 1), c(1, 0);
    a.at(0, 0) = 1, a.at(1, 0) = 1, a.at(0, 1) = 1;
    b.at(0, 0) = 1, b.at(1, 0) = 1, b.at(0, 1) = 2;
    c.at(0, 0) = 3, c.at(1, 0) = 1;
    // A = ((x + 1)(x + 2) + y)(x + 1)(x + 3), images (x + 1)(x + 2), (x + 1)(x + 3).
    Bivar f(2, 1), g(2, 0);
    f.at(0, 0) = 2, f.at(1, 0) = 3, f.at(2, 0) = 1, f.at(0, 1) = 1;
    g.at(0, 0) = 3, g.at(1, 0) = 4, g.at(2, 0) = 1;
    struct Case {
        Bivar A;
        std::vector<int64_t> images;
        int n, d;
    };
    for (const Case& t : {Case{ref_product({a, b, c}, p), {1, 1, 1, 1, 3, 1}, 3, 1},
                          Case{ref_product({f, g}, p), {2, 3, 1, 3, 4, 1}, 2, 2}}) {
        LiftRun r = lift(t.A.data(), t.A.dx, t.A.dy, t.images.data(), t.n, t.d, 0, p);
        EXPECT_EQ(r.rc, -1);
        EXPECT_EQ(r.out, "The input factors are not coprime");
        EXPECT_TRUE(r.guards_intact());
        const int w = t.A.dx + 1;
        for (int j = 0; j < t.n; ++j)
            for (int i = w; i < 2 * w * (t.A.dy + 1); ++i)
                EXPECT_EQ(r.block(j)[i], 0) << "case n=" << t.n << " factor " << j << " word " << i;
    }
}

// Input that is no image of a factorisation: an error that persists once the degrees are used up,
// and degrees that never add up.
TEST_P(CubicLift, ReportsInconsistentInput) {
    const int64_t p = kP31;
    // A = x^2 - 1 + 2xy + 5y^2 at alpha = 0 with images x - 1, x + 1: step 1 gives both factors
    // the row y, the degrees add up to dz = 2, and step 2 leaves 4y^2.
    {
        const std::vector<int64_t> A = {p - 1, 0, 1, 0, 2, 0, 5, 0, 0}, images = {p - 1, 1, 1, 1};
        LiftRun r = lift(A.data(), 2, 2, images.data(), 2, 1, 0, p);
        EXPECT_EQ(r.rc, -1);
        EXPECT_EQ(r.out, "Error: c_k != 0 when the sum of degrees is equal to dz\n\n");
        EXPECT_TRUE(r.guards_intact());
    }
    // The y-degree bound 2 is not sharp: A = (x - 1 + y)(x + 1 + y) has y-degree 2 but is passed
    // with dy = 3, so the degrees add up to 2, not 3.
    {
        const std::vector<int64_t> A = {p - 1, 0, 1, 0, 2, 0, 1, 0, 0, 0, 0, 0}, images = {p - 1, 1, 1, 1};
        LiftRun r = lift(A.data(), 2, 3, images.data(), 2, 1, 0, p);
        EXPECT_EQ(r.rc, -1);
        EXPECT_EQ(r.out, "Error: sum of degrees not equal to 3\n");
        EXPECT_TRUE(r.guards_intact());
    }
    // Through the trees: three monic factors of y-degree 1 at alpha = 0 reach dz = 3 at step 1;
    // A changed in row 2 or 3 only (its image at 0 untouched) leaves an error at that step, read
    // off the trees' coefficients formed once the factors are complete.
    Rng rng(0xc0b23);
    for (int row : {2, 3}) {
        const LiftProblem pr = make_lift_problem(rng, p, 0, {2, 2, 2}, {1, 1, 1}, Lead::Monic);
        std::vector<int64_t> A = pr.A.c, images = pr.packed_images();
        A[static_cast<size_t>(row) * (pr.dx + 1)] = (A[static_cast<size_t>(row) * (pr.dx + 1)] + 1) % p;
        LiftRun r = lift(A.data(), pr.dx, pr.dy, images.data(), pr.n, pr.d, 0, p);
        EXPECT_EQ(r.rc, -1) << "row " << row;
        EXPECT_EQ(r.out, "Error: c_k != 0 when the sum of degrees is equal to dz\n\n") << "row " << row;
        EXPECT_TRUE(r.guards_intact());
    }
}

// Random input that is no image of a factorisation, with LC = 1 + y, so that dz = dy + n - 1 lies
// above the 2dy + 2 rows of a factor block (n = 4, dy = 1: dz = 4; n = 5, dy = 2: dz = 6): every
// call ends in success or one of the messages, and nothing is written outside the arrays and the
// workspace.
TEST_P(CubicLift, InconsistentInputStaysInsideItsArrays) {
    Rng rng(0xc0b21);
    SCOPED_TRACE(seed_note(rng.seed()));
    const int64_t p = 10007;
    for (const auto& [n, dy] : std::vector<std::pair<int, int>>{{4, 1}, {5, 2}}) {
        const int dx = n, dz = dy + n - 1;
        std::vector<int64_t> images;
        for (int j = 0; j < n; ++j) images.insert(images.end(), {j, 1});
        int failures = 0;
        for (int it = 0; it < iterations(40); ++it) {
            std::vector<int64_t> A(static_cast<size_t>(dx + 1) * (dy + 1));
            for (auto& v : A) v = rng.residue(p);
            for (int r = 0; r <= dy; ++r) A[r * (dx + 1) + dx] = r <= 1;
            LiftRun r = lift(A.data(), dx, dy, images.data(), n, 1, 0, p);
            EXPECT_TRUE(r.guards_intact()) << "n=" << n << " it=" << it;
            if (r.rc == 0) continue;
            ++failures;
            EXPECT_TRUE(r.out == "Error: sum of degrees not equal to " + std::to_string(dz) + "\n" ||
                        r.out == "Error: c_k != 0 when the sum of degrees is equal to dz\n\n")
                << r.out;
        }
        EXPECT_GT(failures, 0);
    }
}

}  // namespace
}  // namespace modp::test
