// The quartic driver's methods (rows as values at points, the per-factor residue solve) against
// its reference (row products of polynomials, Dionvar's solve at every step), word for word: the
// result, what is printed and every word of the factor blocks and of guard words around them.
// The problems: true factorisations with constant leading coefficients (then also the factors
// themselves are checked), images of unequal degrees, A that is no product of lifts of the
// images, images wider than A, a constant image and images sharing a factor; n = 2 .. 8, primes
// of the one-word and the 128-bit sums, and small primes on both sides of the number of points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hensel2/quartic.h"
#include "support/capture.h"
#include "support/ref_factors.h"
#include "support/ref_lift.h"

namespace modp::test {
namespace {

using hensel::QuarticMethod;

constexpr int64_t kGuard = 0x6a09e667f3bcc908LL;
constexpr size_t kGuardWords = 16;

struct Input {
    int n = 0, d = 0, dx = 0, dy = 0;
    int64_t p = 0, alpha = 0;
    std::vector<int64_t> A, images;
};

struct Output {
    int rc = 0;
    std::string printed;
    std::vector<int64_t> factors;  // the blocks with their guard words
};

Input from_problem(const ConstantLeadProblem& s) {
    return {s.n, s.d, s.dx, s.dy, s.p, s.alpha, s.A.c, s.images};
}

Output run(const Input& in, bool dispatch, QuarticMethod m = hensel::kQuarticReference) {
    const size_t block = static_cast<size_t>(in.dx + 1) * (in.dy + 1), words = in.n * block;
    std::vector<int64_t> work(quartic_work_words(in.n, in.dx, in.dy, in.d) + 2 * kGuardWords, kGuard);
    Output r;
    r.factors.assign(words + 2 * kGuardWords, kGuard);
    std::fill(r.factors.begin() + kGuardWords, r.factors.end() - kGuardWords, 0);
    int64_t* F = r.factors.data() + kGuardWords;
    int64_t* W = work.data() + kGuardWords;
    r.printed = capture_stdout([&] {
        r.rc = dispatch ? hensel::HenselLiftQuartic(in.A.data(), in.dx, in.dy, in.images.data(), in.n, in.d,
                                                    F, in.alpha, W, in.p)
                        : hensel::quartic_lift(in.A.data(), in.dx, in.dy, in.images.data(), in.n, in.d, F,
                                               in.alpha, W, in.p, m);
    });
    for (size_t i = 0; i < kGuardWords; ++i) {
        EXPECT_EQ(work[i], kGuard) << "a write before the workspace";
        EXPECT_EQ(work[work.size() - 1 - i], kGuard) << "a write after the workspace";
    }
    return r;
}

// Every method and the dispatcher give the reference's output. Returns the reference's.
Output expect_methods_agree(const Input& in) {
    const Output ref = run(in, false);
    const std::vector<int64_t> A0 = in.A, images0 = in.images;
    const struct {
        const char* name;
        bool dispatch;
        QuarticMethod m;
    } methods[] = {
        {"values, direct solve", false, {true, true}},
        {"values, Dionvar", false, {true, false}},
        {"row products, direct solve", false, {false, true}},
        {"HenselLiftQuartic", true, {}},
    };
    for (const auto& m : methods) {
        SCOPED_TRACE(m.name);
        const Output got = run(in, m.dispatch, m.m);
        EXPECT_EQ(got.rc, ref.rc);
        EXPECT_EQ(got.printed, ref.printed);
        EXPECT_EQ(got.factors, ref.factors);
    }
    EXPECT_EQ(in.A, A0);
    EXPECT_EQ(in.images, images0);
    return ref;
}

bool takes_values(const Input& in) {
    return hensel::quartic_values_apply(in.images.data(), in.n, in.d, in.dx, in.p);
}

struct Shape {
    const char* name;
    std::vector<std::pair<int, int>> degs;  // (x-degree, y-degree) of each factor
};

// True factorisations: the methods agree, the values are taken at every prime here, and the
// lifted blocks are the factors (the lift is unique for coprime images and constant leading
// coefficients).
TEST(QuarticMethods, AgreeOnTrueFactorisations) {
    Rng rng(0x9b01);
    SCOPED_TRACE(seed_note(rng.seed()));
    const Shape shapes[] = {
        {"n=2", {{7, 5}, {9, 6}}},
        {"n=3 square", {{6, 6}, {6, 6}, {6, 6}}},
        {"n=4 unequal", {{3, 2}, {8, 4}, {5, 7}, {6, 1}}},
        {"n=5 free of y", {{4, 0}, {5, 3}, {4, 4}, {3, 2}, {5, 5}}},
        {"n=8", {{3, 3}, {3, 2}, {4, 3}, {3, 3}, {2, 3}, {3, 1}, {4, 3}, {3, 3}}},
        {"n=6 long in y", {{2, 9}, {3, 8}, {2, 7}, {3, 9}, {2, 5}, {3, 6}}},
        {"a constant factor", {{5, 3}, {0, 0}, {6, 4}}},
    };
    for (int64_t p : {kP31, kP50, kP62, kP63, int64_t{1009}}) {
        for (const Shape& sh : shapes) {
            for (int it = 0; it < iterations(2); ++it) {
                const int64_t alpha = it == 0 ? 0 : 1 + rng.residue(p - 1);
                const ConstantLeadProblem s = constant_lead_problem(rng, sh.degs, alpha, p, it % 2 == 1);
                SCOPED_TRACE(std::string(sh.name) + " p=" + std::to_string(p) +
                             " alpha=" + std::to_string(alpha));
                const Input in = from_problem(s);
                EXPECT_TRUE(takes_values(in));
                const Output ref = expect_methods_agree(in);
                ASSERT_EQ(ref.rc, 0) << ref.printed;
                const size_t block = s.A.c.size();
                for (int j = 0; j < s.n; ++j) {
                    Bivar G(s.dx, s.dy);
                    std::copy(ref.factors.begin() + kGuardWords + j * block,
                              ref.factors.begin() + kGuardWords + (j + 1) * block, G.c.begin());
                    EXPECT_EQ(ref_shift_y(G, (p - alpha) % p, p).c, padded(s.f[j], s.dx, s.dy).c)
                        << "factor " << j;
                }
            }
        }
    }
}

// Inputs that are not images of a true factorisation: an A unrelated to the images (errors of
// full degree, where the direct solve hands the step to Dionvar), images of lower degree than d
// (rows of degree up to d - 1 above a short image, so D > dx), A narrower than the images
// (d > dx), and a constant image. The output is defined and the methods must reproduce it.
TEST(QuarticMethods, AgreeOnInputsThatAreNoFactorisation) {
    Rng rng(0x9b02);
    SCOPED_TRACE(seed_note(rng.seed()));
    const struct {
        const char* name;
        std::vector<int> degs;  // of the images; d is the largest
        int dx, dy;
    } cases[] = {
        {"unrelated A, n=2", {6, 6}, 12, 7},
        {"unrelated A, n=4", {5, 5, 5, 5}, 20, 6},
        {"unrelated A, n=7", {4, 4, 4, 4, 4, 4, 4}, 28, 4},
        {"short images", {2, 7, 3, 7}, 19, 5},
        {"A wider than the images", {3, 4, 3}, 16, 4},
        {"A narrower than the images", {6, 6, 6}, 9, 5},
        {"a constant image", {5, 0, 6, 4}, 15, 5},
    };
    for (int64_t p : {kP31, kP62, kP63}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " p=" + std::to_string(p));
            for (int it = 0; it < iterations(2); ++it) {
                Input in;
                const FactorSet fs = factor_set_of_degrees(rng, c.degs, p);
                in.n = fs.n, in.d = fs.d, in.dx = c.dx, in.dy = c.dy, in.p = p;
                in.alpha = it == 0 ? 0 : rng.residue(p);
                in.images = fs.packed;
                in.A = random_bivar(rng, c.dx, c.dy, p).c;
                EXPECT_TRUE(takes_values(in));
                expect_methods_agree(in);
            }
        }
    }
}

// Images sharing the factor x + 1 below their nominal degree: whatever the multi-factor Euclid
// concludes, the inverses do not invert, and the output (a refusal or Dionvar's lift) is kept.
TEST(QuarticMethods, AgreeOnImagesWithACommonFactor) {
    const int64_t p = kP62;
    Rng rng(0x9b03);
    SCOPED_TRACE(seed_note(rng.seed()));
    const int d = 5, dx = 10, dy = 4;
    const Poly r0 = ref_mul({1, 1}, {2, 3, 1}, p), r1 = ref_mul({1, 1}, {5, 1}, p), r2 = {3, 1, 4, 1, 5, 1};
    Input in;
    in.n = 3, in.d = d, in.dx = dx, in.dy = dy, in.p = p, in.alpha = 7;
    in.images.assign(3 * (d + 1), 0);
    for (int j = 0; j < 3; ++j) {
        const Poly& r = j == 0 ? r0 : j == 1 ? r1 : r2;
        std::copy(r.begin(), r.end(), in.images.begin() + j * (d + 1));
    }
    in.A = random_bivar(rng, dx, dy, p).c;
    expect_methods_agree(in);
}

// Small primes: above the number of points the values are taken, at or below it the lift keeps
// the row products; either way the output is the reference's. And sizes on both sides of the
// dispatcher's cutoff, at both primes.
TEST(QuarticMethods, AgreeAroundTheCutoffsAndAtSmallPrimes) {
    Rng rng(0x9b04);
    SCOPED_TRACE(seed_note(rng.seed()));
    const std::vector<std::pair<int, int>> eight(4, {8, 3});  // D = dx = 32: 34 points
    for (int64_t p : {int64_t{31}, int64_t{37}}) {
        SCOPED_TRACE("p=" + std::to_string(p));
        const Input in = from_problem(constant_lead_problem(rng, eight, 1 + rng.residue(p - 1), p, false));
        EXPECT_EQ(takes_values(in), p > 34);
        EXPECT_EQ(expect_methods_agree(in).rc, 0);
    }
    for (int64_t p : {kP31, kP62}) {
        for (int n : {2, 3, 4, 8}) {
            for (int a : {hensel::kValuesMinD - 1, hensel::kValuesMinD, hensel::kValuesMinD + 1}) {
                for (int shrink : {1, 0, -1}) {
                    // x-degree a per factor, the first one shrunk to move dx across its cutoff
                    int first = hensel::kValuesMinDx - (n - 1) * a - shrink;
                    if (first < a) first = a + (shrink < 0);
                    std::vector<std::pair<int, int>> degs(n, {a, 2});
                    degs[0].first = first;
                    SCOPED_TRACE("p=" + std::to_string(p) + " n=" + std::to_string(n) +
                                 " a=" + std::to_string(a) + " first=" + std::to_string(first));
                    expect_methods_agree(
                        from_problem(constant_lead_problem(rng, degs, rng.residue(p), p, true)));
                }
            }
        }
    }
}

}  // namespace
}  // namespace modp::test
