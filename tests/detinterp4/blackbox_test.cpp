// The Toeplitz-determinant black box on a grid and the bivariate interpolation of a grid, against
// the tests' own determinants and evaluations.
#include <gtest/gtest.h>

#include <algorithm>

#include "detinterp4/det_lib.h"
#include "detinterp4/det_ref.h"

namespace modp::test {
namespace {

constexpr int64_t kCanary = -4242;

// Dense bivariate coefficients, x^i y^j at i + j(N+1).
int64_t ref_bivar_eval(const std::vector<int64_t>& f, int64_t N, int64_t M, int64_t x, int64_t y, int64_t p) {
    int64_t s = 0;
    for (int64_t j = 0; j <= M; ++j) {
        std::vector<int64_t> row(f.begin() + j * (N + 1), f.begin() + (j + 1) * (N + 1));
        s = ref_addmod(s, ref_mulmod(ref_polyval(row, x, p), ref_powmod(y, j, p), p), p);
    }
    return s;
}

// The black box, written out: the determinant of the Toeplitz matrix of t with t_(ia-1) = x,
// then t_(ib-1) = y.
int64_t ref_black_box(std::vector<int64_t> t, int ia, int ib, int64_t x, int64_t y, int64_t p) {
    t[ia - 1] = x;
    t[ib - 1] = y;
    const int n = static_cast<int>(t.size());
    return ref_det(ref_toeplitz(t, n), n, p);
}

TEST(CallBB, FillsTheGridAndCountsEvaluations) {
    auto bb = MODP_FN(detlib(), callBB);
    Rng rng(631);
    SCOPED_TRACE(seed_note(rng.seed()));
    struct Case {
        int n, ia, ib;
        int64_t N, M, p;
    };
    const Case cases[] = {
        {3, 2, 3, 1, 2, kP7},  {3, 1, 3, 2, 1, kP7},  {5, 2, 5, 3, 3, kP31}, {6, 4, 4, 2, 3, kP62},
        {1, 1, 1, 2, 0, kP63}, {8, 3, 1, 4, 2, kP63}, {4, 1, 2, 0, 2, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("n=" + std::to_string(c.n) + " ia=" + std::to_string(c.ia) +
                     " ib=" + std::to_string(c.ib));
        std::vector<int64_t> t(c.n);
        for (auto& e : t) e = rng.residue(c.p);
        const auto kept = t;
        auto X = distinct_points(rng, static_cast<int>(std::max(c.N, c.M)) + 1, c.p);
        const int64_t cells = (c.N + 1) * (c.M + 1);
        std::vector<int64_t> V(cells + 1, kCanary);
        EXPECT_EQ(bb(t.data(), c.n, c.ia, c.ib, c.N, c.M, X.data(), V.data(), c.p, 5), 5 + cells);
        EXPECT_EQ(t, kept);
        EXPECT_EQ(V[cells], kCanary);
        for (int64_t i = 0; i <= c.N; ++i)
            for (int64_t j = 0; j <= c.M; ++j)
                ASSERT_EQ(V[i + j * (c.N + 1)], ref_black_box(t, c.ia, c.ib, X[i], X[j], c.p))
                    << i << "," << j;
    }
    // An empty grid: no evaluation, the count unchanged.
    const int64_t t[3] = {1, 2, 3}, X[3] = {0, 1, 2};
    int64_t V[4] = {kCanary, kCanary, kCanary, kCanary};
    EXPECT_EQ(bb(t, 3, 2, 3, -1, 2, X, V, kP7, 9), 9);
    EXPECT_EQ(bb(t, 3, 2, 3, 2, -1, X, V, kP7, 9), 9);
    EXPECT_EQ(V[0], kCanary);
}

// The order-3 black box of the sequence (t_0, x, y) is t_0^3 - 2 t_0 x^2 - t_0 y^2 + 2 x^2 y.
TEST(Interp2var2, RecoversTheOrderThreeToeplitzDeterminant) {
    auto bb = MODP_FN(detlib(), callBB);
    auto interp = MODP_FN(detlib(), interp2var2);
    for (int64_t p : {kP7, kP31, kP63}) {
        SCOPED_TRACE("p=" + std::to_string(p));
        const int64_t t0 = 3;
        const int64_t t[3] = {t0, 0, 0};
        const std::vector<int64_t> X = {1, 2, 4, 5};  // K = 3 > max(N, M) = 2
        const auto inv = newton_table(X, p);
        std::vector<int64_t> V(9);
        EXPECT_EQ(bb(t, 3, 2, 3, 2, 2, X.data(), V.data(), p, 0), 9);
        interp(nullptr, reinterpret_cast<void*>(uintptr_t{0xdeadbeef}), 2, 2, 3, X.data(), inv.data(),
               V.data(), p);
        std::vector<int64_t> want(9, 0);
        want[0] = ref_powmod(t0, 3, p);          // t_0^3
        want[2] = ref_submod(0, 2 * t0 % p, p);  // -2 t_0 x^2
        want[0 + 2 * 3] = p - t0;                // -t_0 y^2
        want[2 + 1 * 3] = 2 % p;                 // 2 x^2 y
        EXPECT_EQ(V, want);
    }
}

TEST(Interp2var2, RecoversRandomBivariatePolynomialsFromTheirGrids) {
    auto interp = MODP_FN(detlib(), interp2var2);
    Rng rng(632);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : {kP7, kP31, kP31b, kP62, kP63}) {
        const int64_t maxdeg = p == kP7 ? 6 : 12;
        for (int it = 0; it < iterations(30); ++it) {
            const int64_t N = static_cast<int64_t>(rng.below(maxdeg + 1)),
                          M = static_cast<int64_t>(rng.below(maxdeg + 1));
            // K below max(N, M), negative ones included, still interpolates: the work buffer holds
            // the longer of the two interpolations whatever K says.
            const int64_t K =
                it % 5 == 4 ? static_cast<int64_t>(rng.below(std::max(N, M) + 3)) - 2
                            : std::max(N, M) + static_cast<int64_t>(rng.below(maxdeg + 1 - std::max(N, M)));
            auto X = distinct_points(rng, static_cast<int>(std::max({K, N, M})) + 1, p);
            const auto inv = newton_table(X, p);
            std::vector<int64_t> f((N + 1) * (M + 1));
            for (auto& e : f) e = rng.below(4) == 0 ? 0 : rng.residue(p);
            std::vector<int64_t> V(f.size() + 1, kCanary);
            for (int64_t i = 0; i <= N; ++i)
                for (int64_t j = 0; j <= M; ++j) V[i + j * (N + 1)] = ref_bivar_eval(f, N, M, X[i], X[j], p);
            interp(&V, &f, N, M, K, X.data(), inv.data(), V.data(), p);
            ASSERT_EQ(V.back(), kCanary);
            V.pop_back();
            ASSERT_EQ(V, f) << "N=" << N << " M=" << M << " K=" << K << " p=" << p;
        }
    }
    // An empty grid is left alone.
    int64_t V[2] = {kCanary, kCanary};
    const int64_t X[2] = {0, 1}, inv[2] = {0, 1};
    interp(nullptr, nullptr, -1, 1, 1, X, inv, V, kP7);
    interp(nullptr, nullptr, 1, -3, 1, X, inv, V, kP7);
    EXPECT_EQ(V[0], kCanary);
    EXPECT_EQ(V[1], kCanary);
}

// The black box and the interpolation together: the polynomial recovered from a grid of
// degree n in each variable agrees with the determinant at points off the grid.
TEST(Interp2var2, InterpolatedBlackBoxAgreesOffTheGrid) {
    auto bb = MODP_FN(detlib(), callBB);
    auto interp = MODP_FN(detlib(), interp2var2);
    Rng rng(633);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : {kP31, kP63}) {
        for (int it = 0; it < iterations(8); ++it) {
            const int n = 2 + static_cast<int>(rng.below(6));
            const int ia = 1 + static_cast<int>(rng.below(n)), ib = 1 + static_cast<int>(rng.below(n));
            std::vector<int64_t> t(n);
            for (auto& e : t) e = rng.residue(p);
            const int64_t N = n, M = n;
            auto X = distinct_points(rng, n + 1, p);
            const auto inv = newton_table(X, p);
            std::vector<int64_t> V((N + 1) * (M + 1));
            bb(t.data(), n, ia, ib, N, M, X.data(), V.data(), p, 0);
            interp(nullptr, nullptr, N, M, n, X.data(), inv.data(), V.data(), p);
            for (int k = 0; k < 5; ++k) {
                const int64_t x = rng.residue(p), y = rng.residue(p);
                ASSERT_EQ(ref_bivar_eval(V, N, M, x, y, p), ref_black_box(t, ia, ib, x, y, p))
                    << "n=" << n << " ia=" << ia << " ib=" << ib << " p=" << p;
            }
        }
    }
}

}  // namespace
}  // namespace modp::test
