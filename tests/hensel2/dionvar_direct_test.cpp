// The per-factor solve sigma_j = c s_j mod f_j against Dionvar's peeling, word for word, on
// factor sets prepared by the multi-factor Euclid, and by the identity
// sum_j sigma_j prod_{i != j} f_i = c with the reference product; it declines errors of degree at
// or above the sum of the degrees and factor sets that are not coprime.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hensel2/dionvar.h"
#include "polybivar1/eea.h"
#include "support/ref_factors.h"

namespace modp::test {
namespace {

// Both outputs hold sigma_j at offset j * d, n(d + 1) words in all; solved is the verdict of
// DirectSolve::solve alone.
struct Solved {
    std::vector<int64_t> dionvar, direct;
    bool solved = false;
};

// Runs both solvers on one right-hand side c, which must hold dc + 1 coefficients. Dionvar needs P
// from MultiEEA and then S and Sdeg from generateGcdexS, in that order; DirectSolve is built from
// the packed factors alone, so the two answers share no prepared tables.
Solved solve_both(const FactorSet& s, const Poly& c, int dc, int64_t p) {
    const arith::Reducer red(static_cast<uint64_t>(p));
    std::vector<int64_t> P(cofactor_words(s.n, s.d)), S((s.n - 1) * (dc + 1) + s.d + 1);
    std::vector<int> Sdeg(s.n);
    // One scratch array serves three calls in turn, so it takes the largest need: the first two
    // sizes are for the preparation, the third for Dionvar. With n = 2, d = 5, dc = 10 they are
    // 50, 48 and 78.
    std::vector<int64_t> W(
        std::max({s.d + 5 + 4 * s.n * s.d, 4 * s.n * (s.d + 1), 2 * (s.d + dc + 2 * s.n * s.d + 4)}));
    bivar::MultiEEA(s.packed.data(), s.d, s.n, P.data(), W.data(), p);
    bivar::generateGcdexS(s.packed.data(), s.n, s.d, P.data(), dc, S.data(), Sdeg.data(), W.data(), p);
    Solved r;
    // No residue is -1, so a word that a solver leaves unwritten stays visible in the comparisons.
    r.dionvar.assign(s.n * (s.d + 1), -1);
    r.direct.assign(s.n * (s.d + 1), -1);
    int64_t counter = 0;
    hensel::Dionvar(s.packed.data(), s.n, s.d, c.data(), dc, P.data(), S.data(), Sdeg.data(), W.data(),
                    r.dionvar.data(), p, &counter);
    const hensel::DirectSolve direct(s.packed.data(), s.n, s.d, dc, p, red);
    EXPECT_TRUE(direct.ready());
    r.solved = direct.solve(c.data(), dc, r.direct.data());
    return r;
}

TEST(DirectSolve, EqualsDionvarBelowTheSumOfDegrees) {
    Rng rng(0x9b11);
    SCOPED_TRACE(seed_note(rng.seed()));
    // Degree 0 entries make constant factors, whose sigma_j has to be zero.
    const std::vector<std::vector<int>> shapes = {
        {3, 5}, {4, 4, 4}, {1, 6, 2, 5}, {5, 0, 3}, {0, 4}, {2, 2, 2, 2, 2, 2, 2, 2}, {9, 1, 7},
    };
    for (int64_t p : {kP31, kP50, kP62, kP63, int64_t{101}}) {
        for (const auto& degs : shapes) {
            for (int it = 0; it < iterations(3); ++it) {
                const FactorSet s = factor_set_of_degrees(rng, degs, p);
                int sum = 0;
                for (int e : degs) sum += e;
                // l runs from 0 to sum - 1, the degrees a direct solve accepts, while dc = sum + 2
                // leaves zero coefficients above c.
                const int dc = sum + 2, l = static_cast<int>(rng.below(sum));
                SCOPED_TRACE("p=" + std::to_string(p) + " n=" + std::to_string(s.n) +
                             " deg c=" + std::to_string(l));
                Poly c = random_poly(rng, l, p);
                c.resize(dc + 1, 0);
                const Solved r = solve_both(s, c, dc, p);
                ASSERT_TRUE(r.solved);
                // This is n(d + 1), the full length of both arrays, so the n words after the
                // sigma_j must agree too.
                const size_t used = s.n + static_cast<size_t>(s.n) * s.d;
                EXPECT_EQ(std::vector<int64_t>(r.direct.begin(), r.direct.begin() + used),
                          std::vector<int64_t>(r.dionvar.begin(), r.dionvar.begin() + used));
                // sum_j sigma_j prod_{i != j} f_i = c, each sigma_j below deg f_j.
                Poly total;
                for (int j = 0; j < s.n; ++j) {
                    const Poly sj =
                        trimmed(Poly(r.direct.begin() + j * s.d, r.direct.begin() + (j + 1) * s.d));
                    // The zero polynomial has degree -1, which lets this hold for a constant
                    // factor.
                    EXPECT_LT(deg(sj), deg(s.f[j])) << "factor " << j;
                    Poly term = sj;
                    for (int i = 0; i < s.n; ++i)
                        if (i != j) term = ref_mul(term, s.f[i], p);
                    total = ref_add(total, term, p);
                }
                EXPECT_EQ(total, trimmed(c));
            }
        }
    }
}

TEST(DirectSolve, DeclinesFullDegreeErrorsAndCommonFactors) {
    Rng rng(0x9b12);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : {kP31, kP62}) {
        const FactorSet s = factor_set_of_degrees(rng, {3, 4, 2}, p);
        // The degrees add up to 9, so sums of sigma_j times its cofactor reach degree 8 at most: 9
        // is the first degree refused, 11 lies beyond it.
        for (int l : {9, 11}) {
            Poly c = random_poly(rng, l, p);
            const Solved r = solve_both(s, c, l, p);
            EXPECT_FALSE(r.solved) << "deg c = " << l;
            EXPECT_EQ(r.direct, std::vector<int64_t>(r.direct.size(), -1)) << "out written";
        }
        // (x + 1)(x + 2) and (x + 1)(x + 3) beside a coprime third factor.
        FactorSet t;
        t.n = 3, t.d = 2;
        t.f = {ref_mul({1, 1}, {2, 1}, p), ref_mul({1, 1}, {3, 1}, p), {5, 0, 1}};
        // Each product has exactly d + 1 = 3 coefficients, so joining them gives the packed layout
        // without padding.
        for (const Poly& g : t.f) t.packed.insert(t.packed.end(), g.begin(), g.end());
        const hensel::DirectSolve direct(t.packed.data(), t.n, t.d, 6, p,
                                         arith::Reducer(static_cast<uint64_t>(p)));
        // The common factor x + 1 is already reported after construction, before any solve.
        EXPECT_FALSE(direct.ready());
    }
}

}  // namespace
}  // namespace modp::test
