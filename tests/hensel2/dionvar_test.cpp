// The Diophantine solver checked by its identity sum_j sigma_j prod_{i != j} f_i = c with
// deg sigma_j < deg f_j, on factor sets prepared by the multi-factor Euclid.
#include <gtest/gtest.h>

#include <vector>

#include "modp/libhensel2.h"
#include "support/capture.h"
#include "support/params.h"
#include "support/ref_factors.h"

namespace modp::test {
namespace {

class Diophantine : public PerLibrary {
protected:
    struct Prepared {
        std::vector<int64_t> P, S;
        std::vector<int> Sdeg;
    };
    Prepared prepare(const FactorSet& s, int dc, int64_t p) {
        Prepared r;
        r.P.assign(cofactor_words(s.n, s.d), -1);
        r.S.assign((s.n - 1) * (dc + 1), 0);
        r.Sdeg.assign(s.n, 0);
        std::vector<int64_t> W(std::max(s.d + 5 + 4 * s.n * s.d, 4 * s.n * (s.d + 1)));
        capture_stdout([&] { MODP_FN(lib(), MultiEEA)(s.packed.data(), s.d, s.n, r.P.data(), W.data(), p); });
        MODP_FN(lib(), generateGcdexS)
        (s.packed.data(), s.n, s.d, r.P.data(), dc, r.S.data(), r.Sdeg.data(), W.data(), p);
        return r;
    }
    std::vector<Poly> solve(const FactorSet& s, const Prepared& r, const Poly& c, int dc, int64_t p,
                            int64_t* counter) {
        std::vector<int64_t> W(2 * (s.d + dc + 2 * s.n * s.d + 4), -1), out(s.n * (s.d + 1), -1);
        MODP_FN(lib(), Dionvar)
        (s.packed.data(), s.n, s.d, c.data(), dc, r.P.data(), r.S.data(), r.Sdeg.data(), W.data(), out.data(),
         p, counter);
        std::vector<Poly> sigma;
        for (int j = 0; j < s.n; ++j) {
            const int len = j + 1 < s.n ? s.d : s.d + 1;
            sigma.push_back(trimmed(Poly(out.begin() + j * s.d, out.begin() + j * s.d + len)));
        }
        return sigma;
    }
};
MODP_FOR_LIBRARIES_EXPORTING(Diophantine, "Dionvar");

// The count of coefficient operations, from the solve done by the reference: for each factor
// processed, with c' the current right-hand side (l its degree, 0 for zero), t = deg(c' S_j) and
// m = deg f_j, (Sdeg[j] + 1)(l + 1) + (t - m + 1)m; the solve stops once c' - P_{j+1} sigma_j is zero
// and otherwise goes on with its quotient by f_j.
int64_t expected_count(const FactorSet& s, const std::vector<int64_t>& S, const std::vector<int>& Sdeg,
                       int dc, const Poly& c, int64_t p) {
    int64_t count = 0;
    Poly rhs = trimmed(c);
    for (int j = 0; j + 1 < s.n; ++j) {
        const Poly Sj(S.begin() + j * (dc + 1), S.begin() + j * (dc + 1) + Sdeg[j] + 1);
        const Poly e = ref_mul(rhs, Sj, p);
        const int l = rhs.empty() ? 0 : deg(rhs), t = deg(e), m = deg(s.f[j]);
        count += static_cast<int64_t>(Sdeg[j] + 1) * (l + 1) + static_cast<int64_t>(t - m + 1) * m;
        const Poly g = ref_sub(rhs, ref_mul(s.trailing_product(j + 1, p), ref_rem(e, s.f[j], p), p), p);
        if (g.empty()) break;
        Poly q, r;
        ref_divrem(g, s.f[j], p, q, r);
        rhs = trimmed(q);
    }
    return count;
}

TEST_P(Diophantine, SolvesTheEquationWithReducedDegrees) {
    Rng rng(0xd10);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : {int64_t{10007}, kP31, kP50, kP63}) {
        for (int n = 2; n <= 8; ++n) {
            for (int it = 0; it < iterations(2); ++it) {
                const int d = 1 + static_cast<int>(rng.below(6));
                const FactorSet s = random_factor_set(rng, n, d, it == 0, p);
                const int D = s.total_degree(), dc = D;
                const Prepared r = prepare(s, dc, p);
                Poly c = random_poly(rng, static_cast<int>(rng.below(D)), p);
                c.resize(dc + 1, 0);
                int64_t counter = 0;
                const std::vector<Poly> sigma = solve(s, r, c, dc, p, &counter);
                Poly sum;
                for (int j = 0; j < n; ++j) {
                    EXPECT_LT(deg(sigma[j]), deg(s.f[j])) << "j=" << j;
                    Poly t = sigma[j];
                    for (int i = 0; i < n; ++i)
                        if (i != j) t = ref_mul(t, s.f[i], p);
                    sum = ref_add(sum, t, p);
                }
                EXPECT_EQ(sum, trimmed(c)) << "n=" << n << " d=" << d << " p=" << p;
                EXPECT_EQ(counter, expected_count(s, r.S, r.Sdeg, dc, c, p));
            }
        }
    }
}

TEST_P(Diophantine, ZeroRightHandSideAndTwoLinearFactors) {
    const int64_t p = 101;
    Rng rng(0xd11);
    const FactorSet s = random_factor_set(rng, 4, 3, true, kP31);
    const Prepared r = prepare(s, 12, kP31);
    // c = 0 ends the solve after the first factor: (Sdeg[0] + 1)*1 + (-1 - m + 1)m.
    int64_t counter = 0;
    for (const Poly& g : solve(s, r, Poly(13, 0), 12, kP31, &counter)) EXPECT_TRUE(g.empty());
    EXPECT_EQ(counter, r.Sdeg[0] + 1 - 9);
    // c = sigma_0 P_1 with deg sigma_0 < deg f_0: the first step leaves nothing, and the solve ends
    // there with the other sigma_j zero.
    {
        const Poly s0 = random_poly(rng, 2, kP31);
        Poly c = ref_mul(s0, s.trailing_product(1, kP31), kP31);
        c.resize(13, 0);
        counter = 0;
        const std::vector<Poly> sigma = solve(s, r, c, 12, kP31, &counter);
        EXPECT_EQ(sigma[0], s0);
        for (int j = 1; j < 4; ++j) EXPECT_TRUE(sigma[j].empty()) << j;
        EXPECT_EQ(counter, expected_count(s, r.S, r.Sdeg, 12, c, kP31));
    }

    // f_0 = x + 1, f_1 = x, c = 1: sigma_0 = -1, sigma_1 = 1 since -x + (x + 1) = 1. The one step
    // counts (Sdeg + 1)(l + 1) = 1 and (t - m + 1)m = 0.
    FactorSet lin;
    lin.n = 2, lin.d = 1;
    lin.f = {{1, 1}, {0, 1}};
    lin.packed = {1, 1, 0, 1};
    const Prepared rl = prepare(lin, 1, p);
    ASSERT_EQ(rl.Sdeg[0], 0);
    ASSERT_EQ(rl.S[0], p - 1);
    counter = 10;
    const std::vector<Poly> sigma = solve(lin, rl, Poly{1, 0}, 1, p, &counter);
    EXPECT_EQ(sigma[0], Poly{p - 1});
    EXPECT_EQ(sigma[1], Poly{1});
    EXPECT_EQ(counter, 11);
}

using DiophantineDeathTest = Diophantine;
MODP_FOR_LIBRARIES_EXPORTING(DiophantineDeathTest, "Dionvar");

TEST_P(DiophantineDeathTest, ZeroFactorStops) {
    const int64_t p = 101;
    const int64_t F[4] = {0, 0, 0, 1}, c[2] = {1, 0}, P[2] = {0, 1}, S[2] = {1, 0};
    const int Sdeg[1] = {0};
    int64_t W[64], out[4], counter = 0;
    auto dion = MODP_FN(lib(), Dionvar);
    MODP_EXPECT_STOP(dion(F, 2, 1, c, 1, P, S, Sdeg, W, out, p, &counter), "division by zero\n");
}

}  // namespace
}  // namespace modp::test
