// libvsolve4's transposed Vandermonde solver and scalar helpers, against the defining formula
// c_j = v_j^(-k) (sum_i Q_j[i] b_i) / Q_j(v_j) worked out with schoolbook products.
#include <gtest/gtest.h>

#include <algorithm>

#include "modp/libvsolve4.h"
#include "polyalg2/cutoffs.h"
#include "support/capture.h"
#include "support/loader.h"
#include "support/ref_sparse.h"

namespace modp::test {
namespace {

const Library& vs() { return Library::get("libvsolve4"); }

// The coefficient c_j of the formula, independently of how the solver organises its work.
int64_t ref_coefficient(const std::vector<int64_t>& v, const std::vector<int64_t>& b, int j, int k,
                        int64_t p) {
    Poly Q{1};
    for (size_t i = 0; i < v.size(); ++i)
        if (static_cast<int>(i) != j) Q = ref_mul(Q, {ref_submod(0, v[i], p), 1}, p);
    int64_t s = 0;
    for (size_t i = 0; i < v.size(); ++i)
        s = ref_addmod(s, static_cast<int64_t>(ref_mulmod(i < Q.size() ? Q[i] : 0, b[i], p)), p);
    const int64_t d = ref_eval(Q, v[j], p);
    int64_t y = static_cast<int64_t>(ref_mulmod(s, ref_inverse(d, p), p));
    if (k > 0) y = static_cast<int64_t>(ref_mulmod(y, ref_powmod(ref_inverse(v[j], p), k, p), p));
    return y;
}

struct Solve {
    std::vector<int64_t> c, M;
    std::string out;
};

// With exactly the documented room: c n words, M and Q n + 1 words; c starts out as -1.
Solve solve(const std::vector<int64_t>& v, const std::vector<int64_t>& b, int k, int64_t p) {
    auto fn = MODP_FN(vs(), VandermondeSolve64s);
    const int n = static_cast<int>(v.size());
    Solve s{std::vector<int64_t>(n, -1), std::vector<int64_t>(n + 1, -1), ""};
    std::vector<int64_t> Q(n + 1, -1);
    s.out = capture_stdout([&] { fn(v.data(), b.data(), n, s.c.data(), s.M.data(), Q.data(), k, p); });
    return s;
}

// b_i = sum_j c_j v_j^(i+k).
std::vector<int64_t> rhs(const std::vector<int64_t>& v, const std::vector<int64_t>& c, int k, int64_t p) {
    std::vector<int64_t> b(v.size(), 0);
    for (size_t j = 0; j < v.size(); ++j) {
        uint64_t pw = ref_powmod(v[j], k, p);
        for (size_t i = 0; i < v.size(); ++i) {
            b[i] = ref_addmod(b[i], static_cast<int64_t>(ref_mulmod(c[j], pw, p)), p);
            pw = ref_mulmod(pw, v[j], p);
        }
    }
    return b;
}

TEST(VandermondeSolve, RecoversTheCoefficientsOfDistinctNodes) {
    Rng rng(0x5eed21);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : poly_primes()) {
        for (int it = 0; it < iterations(16); ++it) {
            const int n = 1 + static_cast<int>(rng.below(it % 4 == 0 ? 300 : 20));
            std::vector<int64_t> v;
            while (static_cast<int>(v.size()) < n) {
                int64_t x = 1 + static_cast<int64_t>(rng.below(p - 1));
                if (std::find(v.begin(), v.end(), x) == v.end()) v.push_back(x);
            }
            std::vector<int64_t> c(n);
            for (auto& x : c) x = rng.residue(p);
            const int k = it % 3 == 0 ? 0 : static_cast<int>(rng.below(it % 3 == 1 ? 3 : 1000));
            Solve s = solve(v, rhs(v, c, k, p), k, p);
            ASSERT_EQ(s.c, c) << "n=" << n << " k=" << k << " p=" << p;
            ASSERT_EQ(s.M, from_roots(v, p));
            ASSERT_EQ(s.out, "");
        }
    }
}

TEST(VandermondeSolve, EdgeCases) {
    const int64_t p = 101;
    // n = 0 writes M[0] = 1 only.
    Solve s0 = solve({}, {}, 0, p);
    EXPECT_EQ(s0.M, (std::vector<int64_t>{1}));
    // n = 1: c_0 = b_0 v_0^(-k).
    for (int k : {0, 1, 5}) {
        Solve s1 = solve({7}, {30}, k, p);
        EXPECT_EQ(s1.c[0], static_cast<int64_t>(ref_mulmod(30, ref_powmod(ref_inverse(7, p), k, p), p))) << k;
        EXPECT_EQ(s1.M, (std::vector<int64_t>{p - 7, 1}));
    }
    EXPECT_EQ(solve({2, 3}, {5, 13}, 0, p).c, (std::vector<int64_t>{2, 3}));
    EXPECT_EQ(solve({2, 3}, {13, 35}, 1, p).c, (std::vector<int64_t>{2, 3}));
    // A negative k counts as 0.
    EXPECT_EQ(solve({2, 3}, {5, 13}, -3, p).c, (std::vector<int64_t>{2, 3}));
    // A zero node: its coefficient for k > 0 is 0, and for k = 0 it is solved as any other.
    const std::vector<int64_t> v = {0, 4, 9, 17};
    const std::vector<int64_t> b = {11, 22, 33, 44};
    for (int k : {0, 1, 3, -1}) {
        Solve s = solve(v, b, k, p);
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(s.c[j], ref_coefficient(v, b, j, k, p)) << "k=" << k << " j=" << j;
        if (k > 0) {
            EXPECT_EQ(s.c[0], 0);
        }
    }
}

// Distinct nodes in [1, p - 1], with p - 1 among them.
std::vector<int64_t> distinct_nodes(Rng& rng, int n, int64_t p) {
    std::vector<int64_t> v = {p - 1};
    while (static_cast<int>(v.size()) < n) {
        const int64_t x = 1 + static_cast<int64_t>(rng.below(p - 1));
        if (std::find(v.begin(), v.end(), x) == v.end()) v.push_back(x);
    }
    std::swap(v[0], v[rng.below(n)]);
    v.resize(n);
    return v;
}

// c_j of the formula for j < count, in O(n) each from the master polynomial M: Q_j = M / (z - v_j)
// by synthetic division, then Q_j(v_j) and the dot product with b.
std::vector<int64_t> ref_coefficients(const std::vector<int64_t>& v, const std::vector<int64_t>& b, int k,
                                      int64_t p, int count) {
    const Poly M = from_roots(v, p);
    const int n = static_cast<int>(v.size());
    std::vector<int64_t> c;
    for (int j = 0; j < count; ++j) {
        Poly Q(n);
        int64_t carry = 0;
        for (int i = n; i >= 1; --i) {
            carry = ref_addmod(M[i], static_cast<int64_t>(ref_mulmod(carry, v[j], p)), p);
            Q[i - 1] = carry;
        }
        int64_t s = 0;
        for (int i = 0; i < n; ++i) s = ref_addmod(s, static_cast<int64_t>(ref_mulmod(Q[i], b[i], p)), p);
        const int64_t d = ref_eval(Q, v[j], p);
        int64_t y = static_cast<int64_t>(ref_mulmod(s, ref_inverse(d, p), p));
        if (k > 0) y = static_cast<int64_t>(ref_mulmod(y, ref_powmod(ref_inverse(v[j], p), k, p), p));
        c.push_back(y);
    }
    return c;
}

// Equal nodes: the message, c solved up to the first node that equals another, the rest
// unwritten, and M the master polynomial; the process goes on.
TEST(VandermondeSolve, EqualNodesStopWithTheCoefficientsSolvedSoFar) {
    Rng rng(0x5eed22);
    SCOPED_TRACE(seed_note(rng.seed()));
    const int64_t p101 = 101;
    Solve s = solve({4, 9, 4}, {1, 2, 3}, 0, p101);
    EXPECT_EQ(s.out, "roots are not distinct\n");
    EXPECT_EQ(s.c, (std::vector<int64_t>{-1, -1, -1}));
    EXPECT_EQ(s.M, from_roots({4, 9, 4}, p101));
    for (int64_t p : {kP31, kP62}) {
        // Few nodes on the classical way, and many on the trees (from the cutoff up).
        const int cut = poly::cutoff::vsolve_tree(p);
        std::vector<int> sizes = {cut, cut + 1, 100, 333, 700};
        for (int it = 0; it < iterations(8); ++it) sizes.push_back(2 + static_cast<int>(rng.below(40)));
        for (int n : sizes) {
            std::vector<int64_t> v(n);
            for (auto& x : v) x = 1 + static_cast<int64_t>(rng.below(p - 1));
            const int first = static_cast<int>(rng.below(n - 1));
            const int second = first + 1 + static_cast<int>(rng.below(n - 1 - first));
            v[second] = v[first];
            std::vector<int64_t> b(n);
            for (auto& x : b) x = rng.residue(p);
            const int k = static_cast<int>(rng.below(4));
            Solve r = solve(v, b, k, p);
            ASSERT_EQ(r.out, "roots are not distinct\n");
            ASSERT_EQ(r.M, from_roots(v, p));
            const std::vector<int64_t> want = ref_coefficients(v, b, k, p, first);
            for (int j = 0; j < n; ++j)
                ASSERT_EQ(r.c[j], j < first ? want[j] : -1) << "n=" << n << " j=" << j << " first=" << first;
        }
    }
}

// Many nodes take the trees (products, divisions and evaluation on the fast methods) from a cutoff
// of a few dozen nodes: sizes on both sides of it and the largest benchmark size, coefficients
// random or all p - 1, and p - 1 among the nodes.
TEST(VandermondeSolve, ManyNodesAroundTheTreeCutoff) {
    Rng rng(0x5eed24);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : {kP31, kP62}) {
        const int cut = poly::cutoff::vsolve_tree(p);
        for (int n : {cut - 1, cut, cut + 1, 2 * cut - 1, 2 * cut + 1, 255, 256, 257, 512, 513, 1000, 4096}) {
            const std::vector<int64_t> v = distinct_nodes(rng, n, p);
            std::vector<int64_t> c(n, p - 1);
            if (n % 2 == 1)
                for (auto& x : c) x = rng.residue(p);
            const int k = n % 3 == 0 ? 0 : static_cast<int>(rng.below(50));
            Solve s = solve(v, rhs(v, c, k, p), k, p);
            ASSERT_EQ(s.c, c) << "n=" << n << " k=" << k << " p=" << p;
            ASSERT_EQ(s.M, from_roots(v, p)) << "n=" << n;
            ASSERT_EQ(s.out, "");
        }
    }
    // A zero node with k > 0 among many: its coefficient is 0, the others as the formula gives.
    for (int64_t p : {kP31, kP62}) {
        std::vector<int64_t> v = distinct_nodes(rng, 300, p);
        v[17] = 0;
        std::vector<int64_t> b(v.size());
        for (auto& x : b) x = rng.residue(p);
        Solve s = solve(v, b, 2, p);
        ASSERT_EQ(s.c, ref_coefficients(v, b, 2, p, 300));
        ASSERT_EQ(s.c[17], 0);
    }
}

TEST(VandermondeSolve, ScalarHelpersMatchReference) {
    auto add = MODP_FN(vs(), VSadd64s);
    auto sub = MODP_FN(vs(), VSsub64s);
    auto neg = MODP_FN(vs(), VSneg64s);
    auto mul = MODP_FN(vs(), VSmul64s);
    Rng rng(0x5eed23);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : edge_primes()) {
        for (int it = 0; it < iterations(500); ++it) {
            int64_t a = rng.residue(p), b = rng.residue(p);
            ASSERT_EQ(add(a, b, p), ref_addmod(a, b, p));
            ASSERT_EQ(sub(a, b, p), ref_submod(a, b, p));
            ASSERT_EQ(neg(a, p), ref_submod(0, a, p));
            ASSERT_EQ(mul(a, b, p), ref_mulmod(a, b, p));
        }
    }
}

}  // namespace
}  // namespace modp::test
