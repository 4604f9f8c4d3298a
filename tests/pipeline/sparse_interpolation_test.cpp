// Sparse interpolation end to end, as a host runs it: the values of a sparse polynomial in
// several variables at successive powers of a point, computed here term by term, go through
// BerlekampMassey64s, polroots64s and VandermondeSolve64s, and the coefficients that come out
// must be the polynomial's own, matched by the values of their monomials.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "modp/libgcd8.h"
#include "modp/libvsolve4.h"
#include "support/capture.h"
#include "support/params.h"
#include "support/ref_sparse.h"

namespace modp::test {
namespace {

struct Term {
    int64_t coeff;
    std::vector<int> exps;
};

// A random polynomial with t distinct monomials in nv variables, each exponent below 40.
std::vector<Term> random_sparse(Rng& rng, int t, int nv, int64_t p) {
    std::vector<Term> f;
    std::set<std::vector<int>> seen;
    while (static_cast<int>(f.size()) < t) {
        std::vector<int> e(nv);
        for (auto& x : e) x = static_cast<int>(rng.below(40));
        if (!seen.insert(e).second) continue;
        f.push_back({1 + static_cast<int64_t>(rng.below(static_cast<uint64_t>(p - 1))), e});
    }
    return f;
}

// f at (x_1^i, ..., x_nv^i), summed term by term with every power taken afresh.
int64_t eval_at_power(const std::vector<Term>& f, const std::vector<int64_t>& x, int i, int64_t p) {
    int64_t s = 0;
    for (const auto& term : f) {
        uint64_t m = static_cast<uint64_t>(term.coeff);
        for (size_t v = 0; v < x.size(); ++v)
            m = ref_mulmod(m, ref_powmod(ref_powmod(x[v], i, p), term.exps[v], p), p);
        s = ref_addmod(s, static_cast<int64_t>(m), p);
    }
    return s;
}

int64_t monomial_value(const Term& term, const std::vector<int64_t>& x, int64_t p) {
    uint64_t m = 1;
    for (size_t v = 0; v < x.size(); ++v) m = ref_mulmod(m, ref_powmod(x[v], term.exps[v], p), p);
    return static_cast<int64_t>(m);
}

class SparseInterpolation : public PerLibrary {};
MODP_FOR_LIBRARIES_EXPORTING(SparseInterpolation, "BerlekampMassey64s");

TEST_P(SparseInterpolation, RecoversRandomSparsePolynomials) {
    auto bm = MODP_FN(lib(), BerlekampMassey64s);
    auto roots_fn = MODP_FN(lib(), polroots64s);
    auto solve = MODP_FN(Library::get("libvsolve4"), VandermondeSolve64s);
    Rng rng(0x5eed31);
    SCOPED_TRACE(seed_note(rng.seed()));
    const std::vector<int> sizes = {1, 2, 3, 8, 25, 60, 250};
    for (int64_t p : poly_primes()) {
        for (int t : sizes) {
            for (int rep = 0; rep < iterations(1); ++rep) {
                const int nv = 2 + static_cast<int>(rng.below(3));
                auto f = random_sparse(rng, t, nv, p);
                // A point whose monomial values are distinct and non-zero.
                std::vector<int64_t> x(nv);
                std::map<int64_t, int64_t> coeff_of;  // monomial value -> coefficient
                do {
                    coeff_of.clear();
                    for (auto& xv : x) xv = 2 + static_cast<int64_t>(rng.below(static_cast<uint64_t>(p - 2)));
                    for (const auto& term : f) coeff_of[monomial_value(term, x, p)] = term.coeff;
                } while (static_cast<int>(coeff_of.size()) < t);

                const int k = 1 + static_cast<int>(rng.below(t + 1));
                const int n = 2 * t + k;  // 2t terms for the recurrence, k more for the offset solve
                // a_i = f(x^i) = sum_k c_k m_k^i, the powers of the monomial values stepped along;
                // a few of them checked against evaluation at the powered point itself.
                std::vector<int64_t> a(n, 0), pw;
                std::vector<uint64_t> mv;
                for (const auto& term : f) pw.push_back(term.coeff), mv.push_back(monomial_value(term, x, p));
                for (int i = 0; i < n; ++i)
                    for (int j = 0; j < t; ++j) {
                        a[i] = ref_addmod(a[i], pw[j], p);
                        pw[j] = static_cast<int64_t>(ref_mulmod(pw[j], mv[j], p));
                    }
                for (int i : {0, 1, n - 1}) ASSERT_EQ(a[i], eval_at_power(f, x, i, p));

                std::vector<int64_t> lambda(t + 1), W(3 * 2 * t + 3);
                const int L = bm(a.data(), 2 * t, lambda.data(), W.data(), p);
                ASSERT_EQ(L, t) << "p=" << p << " t=" << t;

                std::vector<int64_t> m(t), W3(3 * t);
                int count = 0;
                capture_stdout([&] { count = roots_fn(lambda.data(), t, m.data(), W3.data(), p); });
                ASSERT_EQ(count, t);
                std::vector<int64_t> sorted_m = m, expect_m;
                std::sort(sorted_m.begin(), sorted_m.end());
                for (const auto& [value, c] : coeff_of) expect_m.push_back(value);
                ASSERT_EQ(sorted_m, expect_m) << "monomial values";

                for (int offset : {0, k}) {
                    std::vector<int64_t> c(t), M(t + 1), Q(t + 1);
                    std::string out = capture_stdout([&] {
                        solve(m.data(), a.data() + offset, t, c.data(), M.data(), Q.data(), offset, p);
                    });
                    ASSERT_EQ(out, "");
                    for (int j = 0; j < t; ++j)
                        ASSERT_EQ(c[j], coeff_of[m[j]]) << "offset " << offset << ", monomial value " << m[j];
                }
            }
        }
    }
}

}  // namespace
}  // namespace modp::test
