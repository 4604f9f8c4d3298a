// The quartic lifting driver on problems built here (factors with constant leading coefficients
// in x, multiplied by the schoolbook bivariate product) and by createProblem: the lifted factors,
// shifted back from powers of y - alpha, must be exactly the factors the problem was made of (the
// lift is unique for coprime images and constant leading coefficients), so their product is A
// and their images are the given r_j. Every call runs with guard words around the workspace and
// the factor blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "modp/libhensel2.h"
#include "support/capture.h"
#include "support/params.h"
#include "support/ref_lift.h"

namespace modp::test {
namespace {

constexpr int64_t kGuard = 0x5eed5eed5eedLL;
constexpr size_t kGuardWords = 64;

// An array of `words` words between two runs of guard words.
struct Guarded {
    std::vector<int64_t> v;
    size_t words;
    Guarded(size_t w, int64_t fill) : v(w + 2 * kGuardWords, kGuard), words(w) {
        std::fill(v.begin() + kGuardWords, v.begin() + kGuardWords + w, fill);
    }
    int64_t* data() { return v.data() + kGuardWords; }
    std::vector<int64_t> inside() const { return {v.begin() + kGuardWords, v.begin() + kGuardWords + words}; }
    bool guards_intact() const {
        for (size_t i = 0; i < kGuardWords; ++i)
            if (v[i] != kGuard || v[kGuardWords + words + i] != kGuard) return false;
        return true;
    }
};

struct Lifted {
    int rc = 0;
    std::string printed;
    std::vector<int64_t> factors;
};

class QuarticLift : public PerLibrary {
protected:
    Lifted lift(const int64_t* A, int dx, int dy, const int64_t* images, int n, int d, int64_t alpha,
                int64_t p) {
        const size_t block = static_cast<size_t>(dx + 1) * (dy + 1);
        Guarded work(quartic_work_words(n, dx, dy, d), -1), F(std::max(n, 0) * block, 0);
        Lifted r;
        r.printed = capture_stdout([&] {
            r.rc =
                MODP_FN(lib(), HenselLiftQuartic)(A, dx, dy, images, n, d, F.data(), alpha, work.data(), p);
        });
        EXPECT_TRUE(work.guards_intact()) << "a write outside the workspace";
        EXPECT_TRUE(F.guards_intact()) << "a write outside the factor blocks";
        r.factors = F.inside();
        return r;
    }
    Lifted lift(const ConstantLeadProblem& s) {
        return lift(s.A.data(), s.dx, s.dy, s.images.data(), s.n, s.d, s.alpha, s.p);
    }
};
MODP_FOR_LIBRARIES_EXPORTING(QuarticLift, "HenselLiftQuartic");

// Block j of the result as a bivariate polynomial in x and z = y - alpha.
Bivar block_of(const std::vector<int64_t>& F, int j, int dx, int dy) {
    Bivar G(dx, dy);
    const size_t block = G.c.size();
    std::copy(F.begin() + j * block, F.begin() + (j + 1) * block, G.c.begin());
    return G;
}

// Row 0 of every block is r_j, and every block shifted back to powers of y is the factor f_j.
void expect_factors(const ConstantLeadProblem& s, const Lifted& got) {
    ASSERT_EQ(got.rc, 0) << got.printed;
    EXPECT_EQ(got.printed, "");
    for (int j = 0; j < s.n; ++j) {
        const Bivar G = block_of(got.factors, j, s.dx, s.dy);
        Poly row0(G.c.begin(), G.c.begin() + s.dx + 1);
        EXPECT_EQ(trimmed(row0), s.r[j]) << "row 0 of factor " << j;
        const Bivar back = ref_shift_y(G, (s.p - s.alpha) % s.p, s.p);
        EXPECT_EQ(back.c, padded(s.f[j], s.dx, s.dy).c) << "factor " << j;
    }
}

struct Shape {
    const char* name;
    std::vector<std::pair<int, int>> degs;  // (x-degree, y-degree) of each factor
};

const Shape kShapes[] = {
    {"two", {{3, 2}, {4, 3}}},
    {"three", {{2, 2}, {3, 1}, {1, 3}}},
    {"four square", {{4, 4}, {4, 4}, {4, 4}, {4, 4}}},
    {"a factor free of y", {{2, 0}, {3, 2}, {2, 3}, {1, 1}, {2, 2}}},
    {"eight linear in y", {{2, 1}, {2, 1}, {2, 1}, {2, 1}, {2, 1}, {2, 1}, {2, 1}, {2, 1}}},
    {"constant in y", {{3, 0}, {2, 0}, {1, 0}}},
    {"wide", {{9, 3}, {8, 5}, {7, 2}}},
};

TEST_P(QuarticLift, RecoversTheFactorsOfIndependentProblems) {
    Rng rng(0x9a47);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : {int64_t{10007}, kP31, kP50, kP62, kP63}) {
        for (const Shape& sh : kShapes) {
            for (int it = 0; it < iterations(2); ++it) {
                const int64_t alpha =
                    it == 0 ? 0 : 1 + static_cast<int64_t>(rng.below(static_cast<uint64_t>(p - 1)));
                const bool monic = it % 2 == 1;
                const ConstantLeadProblem s = constant_lead_problem(rng, sh.degs, alpha, p, monic);
                SCOPED_TRACE(std::string(sh.name) + " p=" + std::to_string(p) +
                             " alpha=" + std::to_string(alpha));
                const std::vector<int64_t> A0 = s.A.c, images0 = s.images;
                expect_factors(s, lift(s));
                EXPECT_EQ(s.A.c, A0);
                EXPECT_EQ(s.images, images0);
            }
        }
    }
}

// Products of rows near p^2: every coefficient p - 1 or p - 2, alpha = 0 so that the images keep
// them, and a sum over rows on top of each row product. A product of residues is below 2^126 at
// 2^63 - 25, so seven terms (factors of x-degree 6) exceed 2^128; at 2^62 - 57 it is below 2^124,
// so a coefficient needs more than 16 terms: factors of x-degree 17 and 18, whose rows 1 and up
// have x-degree 16 and 17, give row products of 17 to 19 terms per coefficient.
TEST_P(QuarticLift, ExactWithProductsNearPSquared) {
    Rng rng(0x9a48);
    SCOPED_TRACE(seed_note(rng.seed()));
    const struct {
        int64_t p;
        std::vector<std::pair<int, int>> degs;
    } cases[] = {
        {kP63, {{6, 3}, {6, 3}, {6, 4}}},
        {kP62, {{18, 2}, {18, 3}}},
        {kP62, {{17, 1}, {18, 2}, {17, 2}}},
    };
    for (const auto& c : cases) {
        const int64_t p = c.p;
        SCOPED_TRACE("p=" + std::to_string(p) + " n=" + std::to_string(c.degs.size()) +
                     " a=" + std::to_string(c.degs[0].first));
        for (int it = 0; it < iterations(2); ++it) {
            const ConstantLeadProblem s = constant_lead_problem(
                rng, c.degs, 0, p, false, [&] { return p - 1 - static_cast<int64_t>(rng.below(2)); });
            ASSERT_GE(s.dx, 17);
            expect_factors(s, lift(s));
        }
    }
}

TEST_P(QuarticLift, LiftsCreateProblemOutput) {
    auto create = MODP_FN(lib(), createProblem);
    uint64_t* seed = lib().data<uint64_t>("seed");
    uint64_t* mult = lib().data<uint64_t>("mult");
    Rng rng(0x9a49);
    SCOPED_TRACE(seed_note(rng.seed()));
    struct Case {
        int n, a, e;
    };
    for (int64_t p : {kP31, kP62}) {
        for (const Case c : {Case{2, 5, 5}, Case{3, 4, 2}, Case{4, 3, 6}}) {
            const int dx = c.n * c.a, dy = c.n * c.e;
            const int64_t alpha = static_cast<int64_t>(rng.below(static_cast<uint64_t>(p)));
            std::vector<int64_t> A((dx + 1) * (dy + 1)), images(c.n * (c.a + 1));
            *seed = 1 + rng.next(), *mult = rng.next() | 1;
            create(A.data(), images.data(), c.n, c.a, c.e, dx, dy, alpha, p);
            const Lifted got = lift(A.data(), dx, dy, images.data(), c.n, c.a, alpha, p);
            // Images that share a factor (rare) are refused; only those.
            auto image = [&](int j) {
                return trimmed(Poly(images.begin() + j * (c.a + 1), images.begin() + (j + 1) * (c.a + 1)));
            };
            bool coprime = true;
            for (int i = 0; i < c.n; ++i)
                for (int j = i + 1; j < c.n; ++j)
                    coprime = coprime && ref_gcd(image(i), image(j), p).size() == 1;
            if (!coprime) {
                EXPECT_EQ(got.rc, -1);
                EXPECT_EQ(got.printed, "The input factors are not coprime");
                continue;
            }
            ASSERT_EQ(got.rc, 0) << got.printed;
            // Each factor within its bidegree (a, e), its x^a coefficient 1 in row 0 alone; the
            // product of the factors shifted back is A.
            std::vector<Bivar> f;
            for (int j = 0; j < c.n; ++j) {
                const Bivar back = ref_shift_y(block_of(got.factors, j, dx, dy), (p - alpha) % p, p);
                Bivar small(c.a, c.e);
                for (int y = 0; y <= dy; ++y)
                    for (int x = 0; x <= dx; ++x) {
                        if (x <= c.a && y <= c.e)
                            small.at(x, y) = back.at(x, y);
                        else
                            ASSERT_EQ(back.at(x, y), 0) << "factor " << j << " beyond its bidegree";
                    }
                EXPECT_EQ(small.at(c.a, 0), 1);
                for (int y = 1; y <= c.e; ++y) EXPECT_EQ(small.at(c.a, y), 0);
                EXPECT_EQ(ref_at_y(small, alpha, p), image(j));
                f.push_back(small);
            }
            EXPECT_EQ(ref_product(f, p).c, A) << "n=" << c.n << " a=" << c.a << " e=" << c.e;
        }
    }
    *seed = 0, *mult = 0;
}

TEST_P(QuarticLift, FewerThanTwoFactorsAreRefusedWithNothingWritten) {
    const int64_t A[4] = {1, 1, 0, 0}, images[2] = {1, 1};
    for (int n : {1, 0, -3}) {
        int64_t F[4] = {7, 7, 7, 7}, W[64];
        std::fill(W, W + 64, -5);
        int rc = 0;
        const std::string out = capture_stdout(
            [&] { rc = MODP_FN(lib(), HenselLiftQuartic)(A, 1, 1, images, n, 1, F, 0, W, kP31); });
        EXPECT_EQ(rc, -1);
        EXPECT_EQ(out, "This algorithm requires n >= 2");
        EXPECT_TRUE(std::all_of(F, F + 4, [](int64_t v) { return v == 7; }));
        EXPECT_TRUE(std::all_of(W, W + 64, [](int64_t v) { return v == -5; }));
    }
}

// Images with the common factor x + 1: the message, -1, and nothing above row 0.
TEST_P(QuarticLift, ImagesThatAreNotCoprimeAreRefused) {
    const int64_t p = kP31;
    const Poly r0 = ref_mul({1, 1}, {2, 1}, p), r1 = ref_mul({1, 1}, {3, 1}, p);
    const int dx = 4, dy = 2;
    Bivar A(dx, dy);
    const Poly a0 = ref_mul(r0, r1, p);
    for (int i = 0; i <= dx; ++i) A.at(i, 0) = a0[i];
    A.at(1, 1) = 5, A.at(0, 2) = 9;
    std::vector<int64_t> images(r0);
    images.insert(images.end(), r1.begin(), r1.end());
    const Lifted got = lift(A.data(), dx, dy, images.data(), 2, 2, 3, p);
    EXPECT_EQ(got.rc, -1);
    EXPECT_EQ(got.printed, "The input factors are not coprime");
    for (int j = 0; j < 2; ++j) {
        const Bivar G = block_of(got.factors, j, dx, dy);
        EXPECT_EQ(trimmed(Poly(G.c.begin(), G.c.begin() + dx + 1)), j == 0 ? r0 : r1);
        EXPECT_TRUE(std::all_of(G.c.begin() + dx + 1, G.c.end(), [](int64_t v) { return v == 0; }));
    }
}

// The workspace of the contract, each of its four terms the largest in one of the shapes, given
// exactly: once between guard words, once as a heap block of that size alone (which a sanitized
// build checks for reads too).
TEST_P(QuarticLift, NeedsNoMoreWorkspaceThanStated) {
    Rng rng(0x9a4a);
    SCOPED_TRACE(seed_note(rng.seed()));
    const Shape shapes[] = {
        {"shift in y", {{1, 20}, {1, 20}}},
        {"solve", {{5, 0}, {5, 0}, {5, 0}, {5, 0}, {5, 0}, {5, 1}}},
        {"inverses", {{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}}},
        {"solve, n = 2", {{12, 1}, {12, 0}}},
    };
    for (int64_t p : {kP31, kP63}) {
        for (const Shape& sh : shapes) {
            SCOPED_TRACE(sh.name);
            const ConstantLeadProblem s = constant_lead_problem(rng, sh.degs, 2, p, false);
            expect_factors(s, lift(s));
            std::vector<int64_t> work(quartic_work_words(s.n, s.dx, s.dy, s.d), -1);
            std::vector<int64_t> F(s.n * s.A.c.size(), 0);
            int rc = -2;
            capture_stdout([&] {
                rc = MODP_FN(lib(), HenselLiftQuartic)(s.A.data(), s.dx, s.dy, s.images.data(), s.n, s.d,
                                                       F.data(), s.alpha, work.data(), p);
            });
            EXPECT_EQ(rc, 0);
        }
    }
}

// Inconsistent sizes (the images' degrees add up to more or much less than dx; A not their
// product): the result is meaningless, but nothing is written outside the blocks and the workspace.
TEST_P(QuarticLift, InconsistentDegreesStayInsideTheArrays) {
    Rng rng(0x9a4b);
    SCOPED_TRACE(seed_note(rng.seed()));
    const int64_t p = kP62;
    for (int it = 0; it < iterations(4); ++it) {
        const int n = 2 + static_cast<int>(rng.below(3)), d = 3 + static_cast<int>(rng.below(3));
        // Half the cases narrower than an image, half wider than their product (errors of degree
        // dx, whose solve leaves a long last correction).
        const int dx = it % 2 == 0 ? 1 + static_cast<int>(rng.below(d))
                                   : n * d + 1 + static_cast<int>(rng.below(2 * n * d));
        const int dy = 1 + static_cast<int>(rng.below(6));
        std::vector<Poly> r = coprime_factors(rng, std::vector<int>(n, d), p);
        std::vector<int64_t> images;
        for (const Poly& g : r) images.insert(images.end(), g.begin(), g.end());
        const Bivar A = random_bivar(rng, dx, dy, p);
        const Lifted got = lift(A.data(), dx, dy, images.data(), n, d, static_cast<int64_t>(rng.below(p)), p);
        EXPECT_TRUE(got.rc == 0 || got.rc == -1);
    }
}

}  // namespace
}  // namespace modp::test
