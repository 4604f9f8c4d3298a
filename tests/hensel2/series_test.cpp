// Evaluation series and product trees: the storage rule, the evaluation of factor rows at the
// symmetric points, and the coefficients of every tree node against direct series products.
#include <gtest/gtest.h>

#include <vector>

#include "modp/libhensel2.h"
#include "support/params.h"
#include "support/ref_poly.h"

namespace modp::test {
namespace {

class Series : public PerLibrary {};
MODP_FOR_LIBRARIES_EXPORTING(Series, "getCoeff3");

int64_t tree_nodes(int n) {
    int64_t T = 1;
    for (int64_t m = n; m > 1; m = m % 2 ? (m == 1 ? 0 : m / 2 + 1) : m / 2) T += m;
    return T;
}

TEST_P(Series, WorkspaceSizes) {
    EXPECT_EQ(MODP_FN(lib(), allocateSpaceCubic)(2, 4, 3, 2), 754);
    EXPECT_EQ(MODP_FN(lib(), allocateSpaceCubic)(2, 1, 1, 1), 265);
}

TEST_P(Series, ExtendSpaceGrowsOnlyWhenNeeded) {
    std::vector<int64_t> pool(64, -1);
    int64_t* bump = pool.data();
    // need below the capacity: the same storage, the pool untouched.
    int64_t s0[4] = {5, 6, 0, 0}, cap = 4;
    EXPECT_EQ(MODP_FN(lib(), extendSpace)(s0, &bump, &cap, 3, 1, 9), s0);
    EXPECT_EQ(bump, pool.data());
    EXPECT_EQ(cap, 4);
    // need = 1 at capacity 1, b = log2N(1) + 1 = 1: two words, c[0] kept, c[1] zero.
    int64_t s1[1] = {7};
    cap = 1;
    int64_t* moved = MODP_FN(lib(), extendSpace)(s1, &bump, &cap, 1, 0, 1);
    EXPECT_EQ(moved, pool.data());
    EXPECT_EQ(cap, 2);
    EXPECT_EQ(bump, pool.data() + 2);
    EXPECT_EQ(moved[0], 7);
    EXPECT_EQ(moved[1], 0);
    // need = 4 at capacity 2, b = log2N(4) + 1 = 3: eight words after the first two.
    moved[1] = 8;
    int64_t* again = MODP_FN(lib(), extendSpace)(moved, &bump, &cap, 4, 1, 3);
    EXPECT_EQ(again, pool.data() + 2);
    EXPECT_EQ(cap, 8);
    EXPECT_EQ(bump, pool.data() + 10);
    EXPECT_EQ(std::vector<int64_t>(again, again + 8), (std::vector<int64_t>{7, 8, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(pool[10], -1);
    // b <= 0 gives one word.
    int64_t s2[1] = {3};
    cap = 0;
    EXPECT_EQ(MODP_FN(lib(), extendSpace)(s2, &bump, &cap, 0, 0, 0), pool.data() + 10);
    EXPECT_EQ(cap, 1);
    EXPECT_EQ(pool[10], 3);
}

// One point's tree as a caller sets it up: series i at pool word i, capacity 1, length 0.
struct Tree {
    int n;
    int64_t T;
    std::vector<int64_t> pool, caps, lens;
    std::vector<int64_t*> s;
    int64_t* bump;
    explicit Tree(int n_, size_t words)
        : n(n_), T(tree_nodes(n_)), pool(words, 0), caps(T, 1), lens(T, 0), s(T) {
        for (int64_t i = 0; i < T; ++i) s[i] = pool.data() + i;
        bump = pool.data() + T;
    }
    // Coefficient k of leaf j (its length becomes k), storage by the exported rule.
    void set_leaf(const Library& lib, int j, int k, int64_t v) {
        int64_t b = 1;
        for (int64_t c = 1; c < k; c <<= 1) ++b;
        s[j] = MODP_FN(lib, extendSpace)(s[j], &bump, &caps[j], k, lens[j], k <= 1 ? 1 : b);
        lens[j] = k;
        s[j][k] = v;
    }
};

// Every node of a tree over leaves grown step by step, some of them stopping early, against the
// products of its leaves' series: after getCoeff3 with k, coefficient k of a product node is that of
// the product with the leaves' coefficient k taken as zero; once the leaves have it, the same call
// gives the full coefficient. Level sizes of n = 3 are 3, 2, 1, of n = 6 they are 6, 3, 2, 1.
TEST_P(Series, ProductTreesMatchDirectProducts) {
    Rng rng(0x5e71e5);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : {kP31, kP62}) {
        for (int n = 1; n <= 22; ++n) {
            const int K = 9;
            std::vector<int> stop(n);
            for (int j = 0; j < n; ++j) stop[j] = static_cast<int>(rng.below(K + 1));
            std::vector<Poly> leaf(n, Poly(K + 1, 0));
            Tree t(n, 64 * tree_nodes(n) * (K + 2));
            for (int j = 0; j < n; ++j) {
                leaf[j][0] = rng.residue(p);
                t.s[j][0] = leaf[j][0];
            }
            MODP_FN(lib(), getCoeff3)(t.s.data(), &t.bump, t.caps.data(), t.lens.data(), n, 0, p);
            for (int k = 1; k <= K; ++k) {
                // The reference node series, level by level as the tree pairs them.
                auto nodes = [&](const std::vector<Poly>& leaves) {
                    std::vector<Poly> all(leaves);
                    size_t i0 = 0;
                    for (size_t m = leaves.size(); m > 1; m = (m + 1) / 2) {
                        for (size_t l = 0; l < m / 2; ++l)
                            all.push_back(ref_mul(all[i0 + 2 * l], all[i0 + 2 * l + 1], p));
                        if (m % 2) all.push_back(all[i0 + m - 1]);
                        i0 += m;
                    }
                    return all;
                };
                const int64_t root =
                    MODP_FN(lib(), getCoeff3)(t.s.data(), &t.bump, t.caps.data(), t.lens.data(), n, k, p);
                std::vector<Poly> ref = nodes(leaf);
                auto coeff = [&](const Poly& a) {
                    return k < static_cast<int>(a.size()) ? a[k] : int64_t{0};
                };
                EXPECT_EQ(root, coeff(ref.back())) << "n=" << n << " k=" << k;
                for (int64_t node = n; node < t.T; ++node)
                    if (t.lens[node] >= k) {
                        EXPECT_EQ(t.s[node][k], coeff(ref[node])) << "n=" << n << " node " << node;
                    }
                for (int j = 0; j < n; ++j)
                    if (k <= stop[j]) {
                        leaf[j][k] = 1 + static_cast<int64_t>(rng.below(static_cast<uint64_t>(p - 1)));
                        t.set_leaf(lib(), j, k, leaf[j][k]);
                    }
                ref = nodes(leaf);
                const int64_t full =
                    MODP_FN(lib(), getCoeff3)(t.s.data(), &t.bump, t.caps.data(), t.lens.data(), n, k, p);
                EXPECT_EQ(full, coeff(ref.back())) << "n=" << n << " k=" << k;
                for (int64_t node = n; node < t.T; ++node) {
                    Poly r = ref[node];
                    for (int i = 0; i <= k; ++i)
                        EXPECT_EQ(i <= t.lens[node] ? t.s[node][i] : 0,
                                  i < static_cast<int>(r.size()) ? r[i] : 0)
                            << "n=" << n << " node " << node << " coefficient " << i;
                }
            }
            EXPECT_LE(t.bump, t.pool.data() + t.pool.size());
        }
    }
}

TEST_P(Series, LengthBelowKGivesZeroAndNoNodesReadsOnlySeriesZero) {
    Tree t(2, 64);
    t.s[0][0] = 3, t.s[1][0] = 4;
    EXPECT_EQ(MODP_FN(lib(), getCoeff3)(t.s.data(), &t.bump, t.caps.data(), t.lens.data(), 2, 0, kP31), 12);
    EXPECT_EQ(MODP_FN(lib(), getCoeff3)(t.s.data(), &t.bump, t.caps.data(), t.lens.data(), 2, 1, kP31), 0);
    EXPECT_EQ(MODP_FN(lib(), getCoeff3)(t.s.data(), &t.bump, t.caps.data(), t.lens.data(), 0, 0, kP31), 3);
    EXPECT_EQ(MODP_FN(lib(), getCoeff3)(t.s.data(), &t.bump, t.caps.data(), t.lens.data(), 0, 1, kP31), 0);
}

// FastEval: row k of every factor at x = 0, g, -g for factor blocks of width dx + 1, against the
// direct evaluation of the row; at x = 0 a factor whose row has a zero constant term is skipped.
TEST_P(Series, FastEvalEvaluatesRowsAtThePoints) {
    Rng rng(0xfa57);
    for (int64_t p : {kP31, kP62}) {
        for (int dx : {3, 6}) {
            const int n = 3, dy = 2, d = 4, k = 1;
            const int N = dx % 2 ? dx + 1 : dx, E = N + 1;
            const int64_t T = tree_nodes(n), w = dx + 1, block = 2 * w * (dy + 1);
            std::vector<int64_t> factors(n * block, 0);
            std::vector<int> cur(n), last(n);
            for (int j = 0; j < n; ++j) {
                cur[j] = j == 2 ? -1 : std::min(d, dx);
                last[j] = j == 2 ? 0 : k;
                for (int i = 0; i <= cur[j]; ++i) factors[j * block + k * w + i] = rng.residue(p);
            }
            factors[0 * block + k * w + 0] = 0;  // zero constant term: skipped at x = 0
            factors[1 * block + k * w + 0] = 5;
            std::vector<int64_t> evenpow((N / 2) * (d + 1));
            for (int g = 1; g <= N / 2; ++g)
                for (int i = 0; i <= d; ++i)
                    evenpow[(g - 1) * (d + 1) + i] = static_cast<int64_t>(ref_powmod(g, 2 * i, p));
            std::vector<int64_t> pool(E * T * 16, 0), caps(E * T, 1), lens(E * T, 0);
            std::vector<int64_t*> s(E * T);
            for (int64_t i = 0; i < E * T; ++i) s[i] = pool.data() + i;
            int64_t* bump = pool.data() + E * T;
            MODP_FN(lib(), FastEval)
            (s.data(), &bump, caps.data(), lens.data(), factors.data(), evenpow.data(), k, n,
             static_cast<int>(T), cur.data(), last.data(), d, dx, dy, p);
            EXPECT_EQ(lens[0], 0);
            EXPECT_EQ(lens[1], k);
            EXPECT_EQ(s[1][k], 5);
            for (int q = 1; q < E; ++q) {
                const int64_t g = (q + 1) / 2, x = q % 2 ? g : p - g;
                for (int j = 0; j < n; ++j) {
                    const int64_t i = q * T + j;
                    if (last[j] != k) {
                        EXPECT_EQ(lens[i], 0);
                        continue;
                    }
                    const Poly row(factors.begin() + j * block + k * w,
                                   factors.begin() + j * block + (k + 1) * w);
                    ASSERT_EQ(lens[i], k);
                    EXPECT_EQ(s[i][k], ref_eval(row, x, p)) << "point " << q << " factor " << j;
                }
            }
        }
    }
}

}  // namespace
}  // namespace modp::test
