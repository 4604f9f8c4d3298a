// Berlekamp-Massey and the polynomial with given roots, in every library that carries them,
// against an independent linear-feedback reference and schoolbook products.
#include <gtest/gtest.h>

#include <algorithm>

#include "modp/libgcd8.h"
#include "support/params.h"
#include "support/ref_sparse.h"

namespace modp::test {
namespace {

// The classical Berlekamp-Massey recursion on connection polynomials C(x) = 1 + c_1 x + ... :
// the shortest L with a_i + sum c_j a_(i-j) = 0 for L <= i < N. When 2L <= N that register is
// unique, and z^L C(1/z) is the minimal polynomial.
struct Lfsr {
    Poly C;
    int L;
};

Lfsr ref_lfsr(const std::vector<int64_t>& a, int64_t p) {
    Poly C{1}, B{1};
    int L = 0, m = 1;
    int64_t b = 1;
    for (size_t n = 0; n < a.size(); ++n) {
        int64_t d = a[n];
        for (int i = 1; i <= L; ++i)
            if (i < static_cast<int>(C.size()))
                d = ref_addmod(d, static_cast<int64_t>(ref_mulmod(C[i], a[n - i], p)), p);
        if (d == 0) {
            ++m;
            continue;
        }
        const int64_t coef = static_cast<int64_t>(ref_mulmod(d, ref_inverse(b, p), p));
        Poly T = C;
        if (C.size() < B.size() + m) C.resize(B.size() + m, 0);
        for (size_t i = 0; i < B.size(); ++i)
            C[i + m] = ref_submod(C[i + m], static_cast<int64_t>(ref_mulmod(coef, B[i], p)), p);
        if (2 * L <= static_cast<int>(n)) {
            L = static_cast<int>(n) + 1 - L;
            B = T;
            b = d;
            m = 1;
        } else {
            ++m;
        }
    }
    C.resize(L + 1, 0);
    return {C, L};
}

// The Euclidean form written out with schoolbook division: remainders of z^N and the reversed
// first N terms until one has degree below t; the last cofactor, made monic. Only for N >= 2 with
// a non-zero r_0 of degree >= t.
Poly ref_euclid_bm(const std::vector<int64_t>& used, int64_t p) {
    const int N = static_cast<int>(used.size()), t = N / 2;
    Poly r0(N + 1, 0), r1(used.rbegin(), used.rend()), v0, v1{1};
    r0[N] = 1;
    r1 = trimmed(r1);
    while (deg(r1) >= t) {
        Poly q, r;
        ref_divrem(r0, r1, p, q, r);
        Poly v = ref_sub(v0, ref_mul(q, v1, p), p);
        r0 = r1, r1 = r, v0 = v1, v1 = v;
    }
    return ref_monic(v1, p);
}

// Runs BerlekampMassey64s with exactly the documented room: Lambda floor(n/2) + 1, W 3n + 3 words.
struct BmResult {
    int L;
    Poly lambda;
};

BmResult run_bm(decltype(&::BerlekampMassey64s) bm, const std::vector<int64_t>& a, int64_t p) {
    const int n = static_cast<int>(a.size());
    std::vector<int64_t> lambda(n / 2 + 1, -7), W(3 * n + 3);
    const int L = bm(a.data(), n, lambda.data(), W.data(), p);
    if (L < 0) return {L, lambda};
    return {L, Poly(lambda.begin(), lambda.begin() + L + 1)};
}

class BerlekampMassey : public PerLibrary {
protected:
    bool short_gives_one() const { return GetParam() == "libgcd8"; }
};
MODP_FOR_LIBRARIES_EXPORTING(BerlekampMassey, "BerlekampMassey64s");

TEST_P(BerlekampMassey, EdgeCases) {
    auto bm = MODP_FN(lib(), BerlekampMassey64s);
    const int64_t p = 101;
    struct Case {
        std::vector<int64_t> a;
        int L;           // -1: nothing written
        Poly lambda;     // lowest first
        bool short_seq;  // fewer than two significant terms: libgcd8 gives Lambda = 1, 0
    };
    const std::vector<Case> cases = {
        {{3, 21, 46, 19}, 1, {p - 7, 1}, false},  // 3 * 7^i mod 101
        {{21, 84, 39, 34, 89, 61, 52, 96}, 3, {65, 86, 56, 1}, false},
        {{1, 2, 0, 0}, 1, {p - 2, 1}, false},
        {{1, 2, 3, 4, 5, 6, 7}, 2, {1, p - 2, 1}, false},
        {{0, 0, 5, 6}, 0, {1}, false},
        {{0, 0, 0, 0}, -1, {}, true},
        {{}, -1, {}, true},
        {{4}, -1, {}, true},
        {{4, 0, 0}, -1, {}, true},
        {{0, 0, 5}, -1, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.a));
        auto r = run_bm(bm, c.a, p);
        if (c.short_seq && short_gives_one()) {
            EXPECT_EQ(r.L, 0);
            EXPECT_EQ(r.lambda, Poly{1});
        } else if (c.L < 0) {
            EXPECT_EQ(r.L, -1);
            EXPECT_TRUE(std::all_of(r.lambda.begin(), r.lambda.end(), [](int64_t x) { return x == -7; }))
                << "Lambda written on failure";
        } else {
            EXPECT_EQ(r.L, c.L);
            EXPECT_EQ(r.lambda, c.lambda);
        }
    }
    // The eight terms starting at i = 1 give the same Lambda; seven terms use only six.
    const std::vector<int64_t> seq = {21, 84, 39, 34, 89, 61, 52, 96, 0};
    std::vector<int64_t> from1;
    {
        // a_i = 3*5^i + 7*17^i + 11*23^i, i = 1..8
        for (int i = 1; i <= 8; ++i) {
            int64_t v = 0;
            for (auto [c, m] : {std::pair<int64_t, int64_t>{3, 5}, {7, 17}, {11, 23}})
                v = ref_addmod(v, static_cast<int64_t>(ref_mulmod(c, ref_powmod(m, i, p), p)), p);
            from1.push_back(v);
        }
    }
    EXPECT_EQ(from1[0], 84);
    auto r1 = run_bm(bm, from1, p);
    EXPECT_EQ(r1.L, 3);
    EXPECT_EQ(r1.lambda, (Poly{65, 86, 56, 1}));
    std::vector<int64_t> seven(seq.begin(), seq.begin() + 7);
    auto r7 = run_bm(bm, seven, p);
    std::vector<int64_t> six(seq.begin(), seq.begin() + 6);
    auto r6 = run_bm(bm, six, p);
    EXPECT_EQ(r7.L, r6.L);
    EXPECT_EQ(r7.lambda, r6.lambda);
}

// Sparse sequences a_i = sum c_k m_k^i: Lambda = prod (z - m_k), from 2t terms and from more.
TEST_P(BerlekampMassey, SparseSequencesGiveTheProductOfTheirTerms) {
    auto bm = MODP_FN(lib(), BerlekampMassey64s);
    Rng rng(0x5eed01);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : poly_primes()) {
        for (int it = 0; it < iterations(12); ++it) {
            const int t = 1 + static_cast<int>(it % 3 == 0 ? rng.below(120) : rng.below(12));
            std::vector<int64_t> m, c;
            while (static_cast<int>(m.size()) < t) {
                int64_t x = 1 + static_cast<int64_t>(rng.below(p - 1));
                if (std::find(m.begin(), m.end(), x) == m.end())
                    m.push_back(x), c.push_back(1 + rng.below(p - 1));
            }
            const int n = 2 * t + static_cast<int>(rng.below(4));
            std::vector<int64_t> a(n, 0), pw = c;
            for (int i = 0; i < n; ++i)
                for (int k = 0; k < t; ++k) {
                    a[i] = ref_addmod(a[i], pw[k], p);
                    pw[k] = static_cast<int64_t>(ref_mulmod(pw[k], m[k], p));
                }
            const Poly expect = from_roots(m, p);
            // A trailing zero term would shorten the sequence; the product stays the same as long
            // as 2t terms remain, which the extra terms guarantee only when they are non-zero.
            while (!a.empty() && a.back() == 0) a.pop_back();
            if (static_cast<int>(a.size()) < 2 * t) continue;
            auto r = run_bm(bm, a, p);
            ASSERT_EQ(r.L, t) << "p=" << p;
            ASSERT_EQ(r.lambda, expect) << "p=" << p;
        }
    }
}

// Arbitrary sequences, sparse in their non-zero terms now and then (so that quotients of higher
// degree occur): the Euclidean form by schoolbook division, and whenever the shortest register is
// unique (2L <= N), that register reversed.
TEST_P(BerlekampMassey, MatchesEuclidAndTheShortestRegisterOnArbitrarySequences) {
    auto bm = MODP_FN(lib(), BerlekampMassey64s);
    Rng rng(0x5eed02);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : {int64_t{7}, int64_t{101}, kP31, kP31b, kP62, kP63}) {
        for (int it = 0; it < iterations(150); ++it) {
            const int n = static_cast<int>(rng.below(it % 10 == 0 ? 200 : 16));
            const int zeros = static_cast<int>(rng.below(4));  // 0: dense, else a zero 1 in (zeros + 1)
            std::vector<int64_t> a(n);
            for (auto& x : a) x = zeros && rng.below(zeros + 1) != 0 ? 0 : rng.residue(p);
            // A sequence with a short recurrence now and then: a_i = a_(i-1) + a_(i-2) * 3.
            if (it % 7 == 0)
                for (int i = 2; i < n; ++i)
                    a[i] = ref_addmod(a[i - 1], static_cast<int64_t>(ref_mulmod(a[i - 2], 3, p)), p);
            std::vector<int64_t> used = a;
            while (!used.empty() && used.back() == 0) used.pop_back();
            used.resize(used.size() / 2 * 2);
            const int N = static_cast<int>(used.size());
            auto r = run_bm(bm, a, p);
            if (N == 0 || std::all_of(used.begin(), used.end(), [](int64_t x) { return x == 0; })) {
                if (N == 0 && GetParam() == "libgcd8") {
                    ASSERT_EQ(r.L, 0);
                } else {
                    ASSERT_EQ(r.L, -1) << ::testing::PrintToString(a);
                }
                continue;
            }
            Poly r0(used.rbegin(), used.rend());
            if (deg(trimmed(r0)) < N / 2) {
                ASSERT_EQ(r.L, 0);
                ASSERT_EQ(r.lambda, Poly{1});
                continue;
            }
            ASSERT_EQ(r.lambda, ref_euclid_bm(used, p)) << "p=" << p << " a=" << ::testing::PrintToString(a);
            ASSERT_EQ(r.L, deg(r.lambda));
            auto ref = ref_lfsr(used, p);
            if (2 * ref.L > N) continue;
            Poly reversed(ref.C.rbegin(), ref.C.rend());
            ASSERT_EQ(r.lambda, reversed) << "p=" << p << " a=" << ::testing::PrintToString(a);
        }
    }
}

class Lambda : public PerLibrary {
protected:
    // libvsolve4's copy takes two more scratch words.
    int scratch(int k) const { return GetParam() == "libvsolve4" ? k + 2 : k; }
};
MODP_FOR_LIBRARIES_EXPORTING(Lambda, "polLambda64s");

TEST_P(Lambda, ProductOfLinearFactorsMatchesSchoolbook) {
    auto lam = MODP_FN(lib(), polLambda64s);
    Rng rng(0x5eed03);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : poly_primes()) {
        for (int it = 0; it < iterations(40); ++it) {
            const int k = 1 + static_cast<int>(it % 5 == 0 ? rng.below(300) : rng.below(12));
            std::vector<int64_t> r(k);
            for (auto& x : r) x = rng.residue(p);
            if (k > 2) r[k - 1] = r[0];  // a repeated root repeats its factor
            const Poly expect = from_roots(r, p);
            std::vector<int64_t> out(k + 1, -1), W(scratch(k), -1);
            lam(r.data(), k, out.data(), W.data(), p);
            ASSERT_EQ(out, expect) << "k=" << k << " p=" << p;
        }
    }
}

TEST_P(Lambda, EdgeCasesAndNonPositiveDegrees) {
    auto lam = MODP_FN(lib(), polLambda64s);
    const int64_t p = 101;
    const std::vector<int64_t> r = {1, 2, 3, 4, 5};
    std::vector<int64_t> out(6, -1), W(7, -1);
    lam(r.data(), 3, out.data(), W.data(), p);
    EXPECT_EQ(std::vector<int64_t>(out.begin(), out.begin() + 4),
              (std::vector<int64_t>{p - 6, 11, p - 6, 1}));
    lam(r.data(), 5, out.data(), W.data(), p);
    EXPECT_EQ(out[5], 1);
    for (int64_t x : r) EXPECT_EQ(ref_eval(Poly(out.begin(), out.end()), x, p), 0) << x;
    // k = 0 and a negative k (which never ended in libvsolve4, or anywhere for k < 0): Lambda = 1.
    for (int k : {0, -1, -5}) {
        std::vector<int64_t> one(1, -1);
        lam(r.data(), k, one.data(), W.data(), p);
        EXPECT_EQ(one[0], 1) << "k=" << k;
    }
}

}  // namespace
}  // namespace modp::test
