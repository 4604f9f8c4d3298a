// Lifting problems built independently of the libraries: random bivariate factors, their product
// by the schoolbook bivariate product, their images at y = alpha, and the generator of the
// libraries (seed, mult) replayed for the problem generators.
#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "support/ref_bivar.h"

namespace modp::test {

// P with its bounds raised to (dx, dy), the new coefficients zero.
inline Bivar padded(const Bivar& P, int dx, int dy) {
    Bivar R(dx, dy);
    for (int j = 0; j <= P.dy && j <= dy; ++j)
        for (int i = 0; i <= P.dx && i <= dx; ++i) R.at(i, j) = P.at(i, j);
    return R;
}

struct ConstantLeadProblem {
    int64_t p = 0, alpha = 0;
    int n = 0, d = 0, dx = 0, dy = 0;
    std::vector<Bivar> f;         // the factors, in powers of y
    Bivar A;                      // their product, bounds (dx, dy)
    std::vector<int64_t> images;  // f_j(x, alpha) at j*(d + 1)
    std::vector<Poly> r;          // the same, trimmed
};

// Factors of bidegrees (degs[j].first, degs[j].second) whose leading coefficient in x is a
// non-zero constant: 1 when monic, else from `coef` (which must then give non-zero values) or a
// random non-zero residue. Every other coefficient is from `coef`, by default a random residue.
// Redrawn until the images are pairwise coprime.
inline ConstantLeadProblem constant_lead_problem(Rng& rng, const std::vector<std::pair<int, int>>& degs,
                                                 int64_t alpha, int64_t p, bool monic,
                                                 const std::function<int64_t()>& coef = nullptr) {
    ConstantLeadProblem s;
    s.p = p, s.alpha = alpha, s.n = static_cast<int>(degs.size());
    for (auto [a, e] : degs) {
        s.d = std::max(s.d, a);
        s.dx += a, s.dy += e;
    }
    for (;;) {
        s.f.clear(), s.r.clear();
        for (auto [a, e] : degs) {
            Bivar F(a, e);
            for (int j = 0; j <= e; ++j)
                for (int i = 0; i < a; ++i) F.at(i, j) = coef ? coef() : rng.residue(p);
            F.at(a, 0) = monic  ? 1
                         : coef ? coef()
                                : 1 + static_cast<int64_t>(rng.below(static_cast<uint64_t>(p - 1)));
            s.f.push_back(F);
            s.r.push_back(ref_at_y(F, alpha, p));
        }
        bool coprime = true;
        for (int i = 0; i < s.n; ++i)
            for (int j = i + 1; j < s.n; ++j) coprime = coprime && ref_gcd(s.r[i], s.r[j], p).size() == 1;
        if (coprime) break;
    }
    s.A = padded(ref_product(s.f, p), s.dx, s.dy);
    s.images.assign(static_cast<size_t>(s.n) * (s.d + 1), 0);
    for (int j = 0; j < s.n; ++j) std::copy(s.r[j].begin(), s.r[j].end(), s.images.begin() + j * (s.d + 1));
    return s;
}

// The workspace HenselLiftQuartic's contract states for (n, dx, dy, d).
inline size_t quartic_work_words(int n, int dx, int dy, int d) {
    const int64_t nd = static_cast<int64_t>(n) * d;
    return static_cast<size_t>(std::max(
        {int64_t{32} * (dy + 1), d + 5 + 4 * nd, int64_t{4} * n * (d + 1), 2 * (d + dx + 2 * nd + 4)}));
}

// The libraries' generator: s1 = seed*mult, s2 = s1*mult, seed = s2, and the draw
// (((s1 >> 32) << 31) | (s2 >> 32)) mod n.
struct RefGenerator {
    uint64_t seed, mult;
    int64_t draw(int64_t n) {
        const uint64_t s1 = seed * mult, s2 = s1 * mult;
        seed = s2;
        return static_cast<int64_t>((((s1 >> 32) << 31) | (s2 >> 32)) % static_cast<uint64_t>(n));
    }
};

}  // namespace modp::test
