// One factor at a time: with U_j = prod_{i > j} f_i = P_{j+1} and c' the current right-hand side
// (c' = sum_{i >= j} sigma_i prod_{k >= j, k != i} f_k), reducing mod f_j kills every term but
// sigma_j U_j, so sigma_j = c' S_j mod f_j. Then c' - sigma_j U_j = f_j * (the right-hand side of
// the same equation for f_{j+1}, ..., f_{n-1}), and the quotient is the next c'.
#include "hensel2/dionvar.h"

#include "polyalg2/poly.h"
#include "polybivar1/eea.h"

namespace modp::hensel {

void Dionvar(const i64* F, int n, int d, const i64* c, int dc, const i64* P, const i64* S, const int* Sdeg,
             i64* W, i64* out, i64 p, i64* counter) {
    Dionvar(F, n, d, c, dc, P, S, Sdeg, W, out, p, counter, Reducer(static_cast<arith::u64>(p)));
}

void Dionvar(const i64* F, int n, int d, const i64* c, int dc, const i64* P, const i64* S, const int* Sdeg,
             i64* W, i64* out, i64 p, i64* counter, const Reducer& red) {
    const i64 nd = static_cast<i64>(n) * d;
    const i64 rhs_words = (dc > nd ? dc : nd) + 1;
    // Scratch: f_j (d + 1), P_{j+1} sigma_j (nd + 1), c' S_j (rhs_words + d), c' (rhs_words).
    i64* f = W;
    i64* prod = f + d + 1;
    i64* e = prod + nd + 1;
    i64* rhs = e + rhs_words + d;
    poly::cleanArray64s(W, static_cast<int>(d + 1 + nd + 1 + 2 * rhs_words + d));
    poly::cleanArray64s(out, static_cast<int>(n + nd));
    poly::polcopy64s(c, dc, rhs);
    int l = poly::poldeg64s(rhs, dc);
    if (l < 0) l = 0;
    for (int j = 0; j <= n - 2; ++j) {
        const i64* fj = F + static_cast<i64>(j) * (d + 1);
        const int m = poly::poldeg64s(fj, d);
        const i64* U = P + bivar::cofactor_offset(n, d, j + 1);
        const int dU = poly::poldeg64s(U, (n - 1 - j) * d);
        const int t = poly::polmul64s(rhs, S + static_cast<i64>(j) * (dc + 1), e, l, Sdeg[j], p, red);
        *counter += static_cast<i64>(Sdeg[j] + 1) * (l + 1);
        const int r = poly::poldiv64s(e, fj, t, m, p, red);
        *counter += static_cast<i64>(t - m + 1) * m;
        poly::polcopy64s(e, r, out + static_cast<i64>(j) * d);
        const int dprod = poly::polmul64s(U, e, prod, dU, r, p, red);
        poly::polsub64s(rhs, prod, rhs, l, dprod, p);
        const int dg = poly::poldeg64s(rhs, l > dprod ? l : dprod);
        if (dg < 0) return;
        // The exact quotient by f_j, g[m..dg], becomes the next right-hand side.
        poly::poldiv64s(rhs, fj, dg, m, p, red);
        int k = 0;
        for (int i = m; i <= dg; ++i) rhs[k++] = rhs[i];
        for (int i = k; i <= dg; ++i) rhs[i] = 0;
        l = poly::poldeg64s(rhs, dg - m);
        if (l < 0) l = 0;
    }
    poly::polcopy64s(rhs, l, out + static_cast<i64>(n - 1) * d);
}

}  // namespace modp::hensel
