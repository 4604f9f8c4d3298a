// Factor sets for the multi-factor Euclid and the Diophantine solver: f_0 .. f_{n-1} packed with
// stride d + 1, and their products of trailing factors by the reference product.
#pragma once

#include <algorithm>
#include <vector>

#include "support/ref_bivar.h"

namespace modp::test {

struct FactorSet {
    int n = 0, d = 0;
    std::vector<Poly> f;
    std::vector<int64_t> packed;  // f_j at j*(d + 1)

    // P_k = f_k ... f_{n-1}, k = 1 .. n-1.
    Poly trailing_product(int k, int64_t p) const {
        Poly r{1};
        for (int i = k; i < n; ++i) r = ref_mul(r, f[i], p);
        return r;
    }
    int total_degree() const {
        int s = 0;
        for (const Poly& g : f) s += deg(g);
        return s;
    }
};

// n coprime factors; every degree d when exact, else degrees in 1 .. d.
inline FactorSet random_factor_set(Rng& rng, int n, int d, bool exact, int64_t p) {
    FactorSet s;
    s.n = n, s.d = d;
    std::vector<int> degs;
    for (int j = 0; j < n; ++j) degs.push_back(exact ? d : 1 + static_cast<int>(rng.below(d)));
    s.f = coprime_factors(rng, degs, p);
    s.packed.assign(static_cast<size_t>(n) * (d + 1), 0);
    for (int j = 0; j < n; ++j) std::copy(s.f[j].begin(), s.f[j].end(), s.packed.begin() + j * (d + 1));
    return s;
}

// Coprime factors of the given degrees, a degree 0 giving a non-zero constant; d is the largest.
inline FactorSet factor_set_of_degrees(Rng& rng, const std::vector<int>& degs, int64_t p) {
    FactorSet s;
    s.n = static_cast<int>(degs.size());
    std::vector<int> positive;
    for (int e : degs) {
        s.d = std::max(s.d, e);
        if (e > 0) positive.push_back(e);
    }
    const std::vector<Poly> r = coprime_factors(rng, positive, p);
    s.packed.assign(static_cast<size_t>(s.n) * (s.d + 1), 0);
    for (size_t j = 0, next = 0; j < degs.size(); ++j) {
        s.f.push_back(degs[j] > 0 ? r[next++] : Poly{1 + rng.residue(p - 1)});
        std::copy(s.f[j].begin(), s.f[j].end(), s.packed.begin() + j * (s.d + 1));
    }
    return s;
}

// Words of the packed trailing products, and the offset of P_k.
inline size_t cofactor_words(int n, int d) { return (n - 1) + static_cast<size_t>(d) * n * (n - 1) / 2; }
inline size_t cofactor_offset(int n, int d, int k) {
    size_t o = 0;
    for (int i = 1; i < k; ++i) o += static_cast<size_t>(n - i) * d + 1;
    return o;
}

}  // namespace modp::test
