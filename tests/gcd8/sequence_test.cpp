// Evaluation sequences: stepping a support through successive powers of the point reproduces the
// image at alpha^k; powers from a table; Vandermonde matrices.
#include <gtest/gtest.h>

#include "gcd8/random_poly.h"
#include "modp/libgcd8.h"
#include "support/capture.h"
#include "support/loader.h"

namespace modp::test {
namespace {

using namespace modp::hoststub;

// Checks that images at successive powers of a point can be had by stepping terms instead of
// evaluating the polynomial again. getsupport64s splits a polynomial into group sizes cnt,
// coefficients C and monomial values M; evaladd64s sums the groups into an image, and evalnext64s
// multiplies C by M in place, so the sums must be read before each step. Further tests cover group
// sums and their degree, modular powers with and without a table, and Vandermonde matrices,
// against naive references and hand-worked numbers.
const Library& gcd8() { return Library::get("libgcd8"); }

TEST(Sequence, SupportSteppedThroughPowersGivesTheImagesAtPowersOfThePoint) {
    auto support = MODP_FN(gcd8(), getsupport64s);
    auto next = MODP_FN(gcd8(), evalnext64s);
    auto add = MODP_FN(gcd8(), evaladd64s);
    auto image = MODP_FN(gcd8(), evaldeg64s);
    Rng rng(721);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : eval_primes()) {
        for (int it = 0; it < iterations(10); ++it) {
            const int n = 1 + static_cast<int>(rng.below(5));
            NamedVars f(n, true);
            auto terms = random_terms(rng, n, 1 + static_cast<int>(rng.below(50)), n == 1 ? 40 : 9, true);
            Built poly = f.a.poly(f.vars, terms);
            ASSERT_TRUE(poly.ok());
            // The library call takes x counted from 1, while exps and ref_image count from 0,
            // hence the x - 1 below.
            const int t = static_cast<int>(terms.size()), x = 1 + static_cast<int>(rng.below(n));
            int dx = 0;
            for (const Term& term : terms) dx = std::max(dx, static_cast<int>(term.exps[x - 1]));
            auto alpha = random_point(rng, n, p);
            std::vector<int> cnt(dx + 1);
            std::vector<int64_t> C(t), M(t), out(dx + 1), img(dx + 1);
            support(poly.obj, t, alpha.data(), n, x, dx, cnt.data(), C.data(), M.data(), p);
            for (auto& c : C) c = c % p < 0 ? c % p + p : c % p;  // the caller reduces C
            std::vector<int64_t> power(n, 1 % p);                 // alpha^k, k = 0, 1, ...
            // After k steps entry i of C is c_i * m_i^k, so the group sums must equal the image at
            // alpha^k. A term 3*y at y = 2 contributes 3, 6, 12 and so on before reduction.
            for (int k = 0; k < 5; ++k) {
                int deg = add(C.data(), 12345, cnt.data(), dx, out.data(), p);
                std::vector<int64_t> want = ref_image(terms, power, x - 1, dx, p);
                ASSERT_EQ(out, want) << "k=" << k << " p=" << p;
                ASSERT_EQ(deg, image(poly.obj, t, img.data(), dx, power.data(), n, x, p));
                ASSERT_EQ(img, want);
                next(C.data(), M.data(), t, p);
                // The reference point has to move together with C, or the next round would compare
                // different powers.
                for (int j = 0; j < n; ++j)
                    power[j] = static_cast<int64_t>(ref_mulmod(power[j], alpha[j], p));
            }
        }
    }
}

TEST(Sequence, GroupSumsAndTheirDegree) {
    auto add = MODP_FN(gcd8(), evaladd64s);
    auto next = MODP_FN(gcd8(), evalnext64s);
    const int64_t p = 11;
    struct Case {
        std::vector<int64_t> A;
        std::vector<int> cnt;
        int d;
        std::vector<int64_t> out;
        int deg;
    };
    // Modulo 11 the first row has 5 + 7 = 12, which gives 1, and an empty group, which gives 0; in
    // the third 4 + 7 + 9 = 20 gives 9. The returned degree is the highest index with a nonzero
    // sum, or -1 when all sums are zero.
    const Case cases[] = {
        {{5, 7, 3}, {2, 0, 1}, 2, {1, 0, 3}, 2},
        {{0, 0, 3}, {2, 1, 0}, 2, {0, 3, 0}, 1},
        {{4, 7, 9}, {-1, 3}, 1, {0, 9}, 1},  // a non-positive size consumes nothing
        {{0, 0}, {1, 1}, 1, {0, 0}, -1},
    };
    for (const auto& c : cases) {
        std::vector<int64_t> out(c.out.size(), -1);
        EXPECT_EQ(add(c.A.data(), 0, c.cnt.data(), c.d, out.data(), p), c.deg);
        EXPECT_EQ(out, c.out);
    }
    int64_t untouched = -5;
    // A negative bound comes back unchanged and no array is touched, so null pointers can be
    // passed.
    EXPECT_EQ(add(nullptr, 0, nullptr, -3, &untouched, p), -3);
    EXPECT_EQ(untouched, -5);
    std::vector<int64_t> A = {0, 1, 10, 6}, ones(4, 1);
    next(A.data(), ones.data(), 4, p);
    EXPECT_EQ(A, (std::vector<int64_t>{0, 1, 10, 6}));
}

TEST(Sequence, PowersFromExponentsAndFromATable) {
    auto init = MODP_FN(gcd8(), evalinit64s);
    auto pnew = MODP_FN(gcd8(), powmodPnew);
    auto rec = MODP_FN(gcd8(), recip1);
    Rng rng(722);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : eval_primes()) {
        const reciprocal64 R = rec(p);
        for (int it = 0; it < iterations(50); ++it) {
            int64_t a = rng.residue(p);
            std::vector<int64_t> E(8);
            // Shifting by 1 to 62 bits keeps the exponents nonnegative and varies their length
            // from at most 63 bits down to 2.
            for (auto& e : E) e = static_cast<int64_t>(rng.next() >> (1 + rng.below(62)));
            std::vector<int64_t> want(E.size());
            // The expected powers are taken first because init overwrites the exponents in E.
            for (size_t i = 0; i < E.size(); ++i) want[i] = static_cast<int64_t>(ref_powmod(a, E[i], p));
            init(E.data(), static_cast<int>(E.size()), a, p);
            ASSERT_EQ(E, want);
            int64_t tab[64];
            for (int k = 0; k < 64; ++k) tab[k] = static_cast<int64_t>(ref_powmod(a, k, p));
            int64_t e = static_cast<int64_t>(rng.next() >> 1);
            ASSERT_EQ(pnew(a, e, tab, R), static_cast<int64_t>(ref_powmod(a, e, p))) << a << "^" << e;
        }
    }
    // The table is trusted: e <= 63 returns the entry itself, e = 64 squares tab[32], e = 65 also
    // multiplies by a.
    int64_t tab[64];
    for (int k = 0; k < 64; ++k) tab[k] = 1000 + k;
    const int64_t p = 1000003;
    EXPECT_EQ(pnew(2, 63, tab, rec(p)), 1063);
    // 1032 * 1032 = 1065024 leaves 65021 modulo 1000003; the further factor 2 for e = 65 makes it
    // 130042.
    EXPECT_EQ(pnew(2, 64, tab, rec(p)), 1032 * 1032 % p);
    EXPECT_EQ(pnew(2, 65, tab, rec(p)), 2 * (1032 * 1032 % p) % p);
}

TEST(SequenceDeathTest, NegativeExponentForTheTablePower) {
    auto pnew = MODP_FN(gcd8(), powmodPnew);
    auto rec = MODP_FN(gcd8(), recip1);
    int64_t tab[64] = {1};
    MODP_EXPECT_STOP(pnew(2, -1, tab, rec(7)), "^powmod -ve\n$");
}

TEST(Sequence, VandermondeRowsArePowersOfThePoints) {
    auto vdm = MODP_FN(gcd8(), VandermondeMatrix);
    std::vector<int64_t> V(9, -1);
    const int64_t pts[] = {2, 3, 5};
    vdm(V.data(), 3, pts, 7);
    // Row i holds powers 0 to n - 1 of point i modulo 7: 3^2 = 9 gives 2 and 5^2 = 25 gives 4.
    EXPECT_EQ(V, (std::vector<int64_t>{1, 2, 4, 1, 3, 2, 1, 5, 4}));
    std::fill(V.begin(), V.end(), -1);
    vdm(V.data(), 0, pts, 7);
    EXPECT_EQ(V, std::vector<int64_t>(9, -1)) << "n = 0 writes nothing";
    Rng rng(723);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : eval_primes()) {
        const int n = 1 + static_cast<int>(rng.below(9));
        auto a = random_point(rng, n, p);
        std::vector<int64_t> M(n * n);
        vdm(M.data(), n, a.data(), p);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) ASSERT_EQ(M[i * n + j], static_cast<int64_t>(ref_powmod(a[i], j, p)));
    }
}

}  // namespace
}  // namespace modp::test
