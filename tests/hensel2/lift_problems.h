// Lifting problems built from their answer: random bivariate factors G_j multiplied by the
// reference product, and their images G_j(x, alpha) scaled by random constants.
#pragma once

#include <vector>

#include "support/ref_bivar.h"

namespace modp::test {

// How the leading coefficients in x of the factors depend on y.
enum class Lead { Constant, Monic, InY };

struct LiftProblem {
    int64_t p = 0, alpha = 0;
    int n = 0, dx = 0, dy = 0, d = 0;
    Bivar A;
    std::vector<Bivar> G;      // the factors A was made from
    std::vector<Poly> images;  // c_j G_j(x, alpha)
    int64_t scale = 1;         // prod c_j: the product of the lifted factors is scale * A
    std::vector<int64_t> packed_images() const {
        std::vector<int64_t> v(static_cast<size_t>(n) * (d + 1), 0);
        for (int j = 0; j < n; ++j) std::copy(images[j].begin(), images[j].end(), v.begin() + j * (d + 1));
        return v;
    }
};

// P(x, y) by Horner's rule in both variables.
inline int64_t ref_eval_xy(const Bivar& P, int64_t x, int64_t y, int64_t p) {
    Poly col(P.dy + 1);
    for (int j = 0; j <= P.dy; ++j) {
        Poly row(P.c.begin() + static_cast<size_t>(j) * (P.dx + 1),
                 P.c.begin() + static_cast<size_t>(j + 1) * (P.dx + 1));
        col[j] = ref_eval(row, static_cast<uint64_t>(x), p);
    }
    return ref_eval(col, static_cast<uint64_t>(y), p);
}

// n factors of x-degree ax[j] >= 1 and y-degree exactly ay[j]; the coefficient of x^ax[j] is a
// non-zero constant, 1, or a polynomial in y of degree <= ay[j], never zero at alpha. Redrawn
// until the images are pairwise coprime.
inline LiftProblem make_lift_problem(Rng& rng, int64_t p, int64_t alpha, const std::vector<int>& ax,
                                     const std::vector<int>& ay, Lead lead) {
    LiftProblem pr;
    pr.p = p, pr.alpha = alpha, pr.n = static_cast<int>(ax.size());
    for (;;) {
        pr.G.clear(), pr.images.clear(), pr.scale = 1;
        pr.dx = pr.dy = pr.d = 0;
        bool ok = true;
        for (int j = 0; j < pr.n && ok; ++j) {
            Bivar g = random_bivar(rng, ax[j], ay[j], p);
            for (int r = 0; r <= ay[j]; ++r)
                if (lead != Lead::InY && r > 0) g.at(ax[j], r) = 0;
            if (lead == Lead::Monic) g.at(ax[j], 0) = 1;
            if (lead == Lead::Constant && g.at(ax[j], 0) == 0)
                g.at(ax[j], 0) = 1 + static_cast<int64_t>(rng.below(p - 1));
            // y-degree exactly ay[j]: a non-zero coefficient below x^ax[j] in the top row.
            if (ay[j] > 0 && g.at(0, ay[j]) == 0) g.at(0, ay[j]) = 1;
            Poly r = ref_at_y(g, alpha, p);
            if (deg(r) != ax[j]) {
                ok = false;
                break;
            }
            const int64_t c = 1 + static_cast<int64_t>(rng.below(static_cast<uint64_t>(p - 1)));
            pr.scale = static_cast<int64_t>(ref_mulmod(pr.scale, c, p));
            for (const Poly& h : pr.images) ok = ok && ref_gcd(r, h, p).size() == 1;
            pr.images.push_back(ref_scale(r, c, p));
            pr.G.push_back(g);
            pr.dx += ax[j], pr.dy += ay[j];
            pr.d = std::max(pr.d, ax[j]);
        }
        if (!ok) continue;
        pr.A = ref_product(pr.G, p);
        return pr;
    }
}

}  // namespace modp::test
