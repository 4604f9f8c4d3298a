// Newton inverse tables, Newton interpolation and Horner evaluation, against products,
// evaluation by powers and the interpolation conditions themselves.
#include <gtest/gtest.h>

#include "detinterp4/det_lib.h"
#include "detinterp4/det_ref.h"
#include "support/capture.h"

namespace modp::test {
namespace {

// Builds inverse tables from distinct random points and feeds the same points and table to the
// interpolation, so the Newton tests run as a chain: points, table, coefficients. The table is
// checked by multiplying it back to 1, and the coefficients by comparing them with the polynomial
// that produced the values. Horner evaluation is tested by itself and needs a reciprocal computed
// for its modulus. The canary is negative and so never a residue, which makes a slot that still
// holds it one that was not written.
constexpr int64_t kCanary = -777;

TEST(NewtonInverses, InvertsTheProductsOfDifferences) {
    Rng rng(621);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : {kP7, kP31, kP31b, kP62, kP63}) {
        // There are only 7 residues mod 7, so 7 distinct points is the most this prime allows;
        // here they use up the whole field.
        const int n = p == kP7 ? 7 : 30;
        auto X = distinct_points(rng, n, p);
        auto inv = newton_table(X, p, kCanary);
        EXPECT_EQ(inv[0], kCanary) << "inv[0] is not written";
        for (int k = 1; k < n; ++k) {
            // e becomes (X[k] - X[0]) ... (X[k] - X[k-1]), and inv[k] must be its inverse. For k =
            // 0 the product is empty, which is why slot 0 is left alone.
            uint64_t e = 1;
            for (int j = 0; j < k; ++j) e = ref_mulmod(e, ref_submod(X[k], X[j], p), p);
            ASSERT_EQ(ref_mulmod(e, inv[k], p), 1u) << "k=" << k << " p=" << p;
        }
    }
    // With one point or none there is no difference to invert, so both calls must leave the two
    // slots as they were.
    int64_t X[1] = {3}, inv[2] = {kCanary, kCanary};
    MODP_FN(detlib(), NewtonInverses)(X, 1, inv, kP7);
    MODP_FN(detlib(), NewtonInverses)(X, 0, inv, kP7);
    EXPECT_EQ(inv[0], kCanary);
    EXPECT_EQ(inv[1], kCanary);
}

// The interpolant has degree < n, takes every value at its point, and the returned degree is
// that of its highest non-zero coefficient. Values come from random polynomials of every degree
// below n, so the degrees -1 ... n-1 all occur.
TEST(NewtonInterp4, InterpolatesRandomValues) {
    auto interp = MODP_FN(detlib(), NewtonInterp4);
    Rng rng(622);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : {kP7, kP31, kP31b, kP62, kP63}) {
        const int K = p == kP7 ? 7 : 25;
        for (int it = 0; it < iterations(40); ++it) {
            auto X = distinct_points(rng, K, p);
            auto inv = newton_table(X, p, kCanary);
            // A table built for K points serves every n <= K.
            const int n = 1 + static_cast<int>(rng.below(K));
            // below(n + 1) yields 0 ... n, so deg runs from -1, the zero polynomial with an empty
            // f, to n - 1.
            const int deg = static_cast<int>(rng.below(n + 1)) - 1;
            std::vector<int64_t> f(deg + 1);
            for (auto& e : f) e = rng.residue(p);
            // A random leading coefficient can be 0, often so mod 7; without this the true degree
            // would be below deg and the check on d would fail.
            if (deg >= 0 && f[deg] == 0) f[deg] = 1;
            std::vector<int64_t> y(n);
            for (int k = 0; k < n; ++k) y[k] = ref_polyval(f, X[k], p);
            std::vector<int64_t> c(n + 1, kCanary);
            const int64_t d = interp(X.data(), y.data(), inv.data(), n, c.data(), p);
            ASSERT_EQ(d, deg) << "n=" << n << " p=" << p;
            ASSERT_EQ(c[n], kCanary);
            c.pop_back();
            // The routine fills all n slots, so f is padded with zeros above its degree before the
            // comparison.
            std::vector<int64_t> want = f;
            want.resize(n, 0);
            ASSERT_EQ(c, want) << "n=" << n << " p=" << p;
        }
    }
}

TEST(NewtonInterp4, SmallCases) {
    auto interp = MODP_FN(detlib(), NewtonInterp4);
    const int64_t p = kP31;
    const std::vector<int64_t> X = {0, 1, 2, 3};
    const auto inv = newton_table(X, p, kCanary);
    struct Case {
        const char* what;
        std::vector<int64_t> y;
        int64_t n, want_degree;
        std::vector<int64_t> want;
    };
    const Case cases[] = {
        {"1 + z^2", {1, 2, 5, 10}, 4, 2, {1, 0, 1, 0}},
        {"all zero", {0, 0, 0, 0}, 4, -1, {0, 0, 0, 0}},
        {"one point", {9}, 1, 0, {9}},
        {"one point, value 0", {0}, 1, -1, {0}},
        {"constant", {4, 4, 4}, 3, 0, {4, 0, 0}},
        {"z - 1 at two points", {p - 1, 0}, 2, 1, {p - 1, 1}},
        {"no points", {}, 0, -1, {}},
    };
    for (const auto& c : cases) {
        // Five slots hold the largest case, n = 4, and one canary behind it; for n = 0 the canary
        // checked is out[0] itself.
        std::vector<int64_t> out(5, kCanary);
        EXPECT_EQ(interp(X.data(), c.y.data(), inv.data(), c.n, out.data(), p), c.want_degree) << c.what;
        EXPECT_EQ(std::vector<int64_t>(out.begin(), out.begin() + c.n), c.want) << c.what;
        EXPECT_EQ(out[c.n], kCanary) << c.what;
    }
}

TEST(NewtonDeathTest, RepeatedPointsStop) {
    auto inverses = MODP_FN(detlib(), NewtonInverses);
    auto interp = MODP_FN(detlib(), NewtonInterp4);
    const char* msg = "^x coordinates must be distinct\n$";
    struct Case {
        const char* what;
        std::vector<int64_t> X;
    };
    // The repeat sits at the end, in the middle or right at the start, so it must be found
    // wherever it falls.
    const Case cases[] = {
        {"1, 2, 1", {1, 2, 1}}, {"4, 4", {4, 4}}, {"0, 5, 6, 5", {0, 5, 6, 5}}, {"3, 3, 1", {3, 3, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int64_t n = static_cast<int64_t>(c.X.size());
        std::vector<int64_t> inv(n, 1), y(n, 2), out(n);
        MODP_EXPECT_STOP(inverses(c.X.data(), n, inv.data(), kP7), msg);
        // Interpolation finds the repeated point itself, whatever the table says.
        MODP_EXPECT_STOP(interp(c.X.data(), y.data(), inv.data(), n, out.data(), kP7), msg);
    }
    // Only the first n points count: a repeat beyond them is never looked at.
    const int64_t X[3] = {1, 2, 1}, y[2] = {5, 6};
    // The table covers the points 1 and 2 only. The line through (1, 5) and (2, 6) is z + 4, hence
    // degree 1.
    const auto inv = newton_table({1, 2}, kP7);
    int64_t c[2];
    EXPECT_EQ(interp(X, y, inv.data(), 2, c, kP7), 1);
}

TEST(Poleval, MatchesEvaluationByPowers) {
    auto eval = MODP_FN(detlib(), poleval);
    auto recip = MODP_FN(detlib(), recip1);
    Rng rng(623);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : edge_primes()) {
        const reciprocal64 R = recip(p);
        for (int it = 0; it < iterations(200); ++it) {
            const int d = static_cast<int>(rng.below(20));
            std::vector<int64_t> c(d + 1);
            for (auto& e : c) e = rng.residue(p);
            const int64_t x = rng.residue(p);
            ASSERT_EQ(eval(c.data(), d, x, p, R), ref_polyval(c, x, p)) << "d=" << d << " p=" << p;
        }
        // Degree -1 means no coefficients and gives 0. Degree 0 must stop at c[0] = p - 1; reading
        // c[1] as well would add x. Taking 3 % p keeps x a residue when p is 2 or 3.
        const int64_t c[2] = {p - 1, 1};
        EXPECT_EQ(eval(c, -1, 3 % p, p, R), 0);
        EXPECT_EQ(eval(c, 0, 3 % p, p, R), p - 1);
    }
}

}  // namespace
}  // namespace modp::test
