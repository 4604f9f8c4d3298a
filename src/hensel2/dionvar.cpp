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

namespace modp::hensel {

DirectSolve::DirectSolve(const i64* F, int n, int d, int dc, i64 p, const Reducer& red)
    : F_(F),
      n_(n),
      d_(d),
      p_(p),
      red_(red),
      mem_(n < 2 || d < 1 ? -1
                          : static_cast<i64>(n) * d + (dc + 1 + d) + 2 * (2 * static_cast<i64>(d) + 1) +
                                2 * (d + 1) + (3 * static_cast<i64>(d) + 3)),
      deg_(n < 2 ? -1 : 2 * static_cast<i64>(n)) {
    if (!mem_ || !deg_) return;
    s_ = mem_.get();
    buf_ = s_ + static_cast<i64>(n) * d;
    prod_ = buf_ + dc + 1 + d;
    // Set-up only: U_j = prod_{i != j} f_i mod f_j, a product buffer, the gcd, the inverse, the
    // inverse's own scratch (dA + 2dM + 3 <= 3d + 3 words).
    i64* U = prod_ + 2 * d + 1;
    i64* G = U + 2 * d + 1;
    i64* inv = G + d + 1;
    i64* W = inv + d + 1;
    int* m = deg_.get();
    int* ds = m + n;
    for (int j = 0; j < n; ++j) {
        m[j] = poly::poldeg64s(F + static_cast<i64>(j) * (d + 1), d);
        if (m[j] < 0) return;
        sum_ += m[j];
    }
    for (int j = 0; j < n; ++j) {
        ds[j] = -1;
        if (m[j] == 0) continue;  // sigma_j = 0 modulo a constant
        const i64* fj = F + static_cast<i64>(j) * (d + 1);
        U[0] = 1;
        int du = 0;
        for (int i = 0; i < n && du >= 0; ++i) {
            if (i == j) continue;
            const int t = poly::polmul64s(U, F + static_cast<i64>(i) * (d + 1), prod_, du, m[i], p, red);
            const int r = poly::poldiv64s(prod_, fj, t, m[j], p, red);
            du = poly::poldeg64s(prod_, r < m[j] - 1 ? r : m[j] - 1);
            poly::polcopy64s(prod_, du, U);
        }
        if (du < 0) return;  // f_j divides another factor's product with the rest
        poly::cleanArray64s(W, 3 * d + 3);
        const int di = poly::polmodinv64s(U, fj, du, m[j], G, inv, W, p);
        if (di < 0) return;
        // The inverse is checked, so that a gcd of positive degree can never pass as 1.
        const int t = poly::polmul64s(U, inv, prod_, du, di, p, red);
        const int r = poly::poldeg64s(prod_, poly::poldiv64s(prod_, fj, t, m[j], p, red));
        if (r != 0 || prod_[0] != 1) return;
        poly::polcopy64s(inv, di, s_ + static_cast<i64>(j) * d);
        ds[j] = di;
    }
    ready_ = true;
}

bool DirectSolve::solve(const i64* c, int dc, i64* out) const {
    const int l = poly::poldeg64s(c, dc);
    if (l >= sum_) return false;
    poly::cleanArray64s(out, static_cast<int>(n_ + static_cast<i64>(n_) * d_));
    const int* m = deg_.get();
    const int* ds = m + n_;
    for (int j = 0; j < n_ && l >= 0; ++j) {
        if (m[j] == 0 || ds[j] < 0) continue;
        const i64* fj = F_ + static_cast<i64>(j) * (d_ + 1);
        poly::polcopy64s(c, l, buf_);
        const int r = poly::poldeg64s(buf_, poly::poldiv64s(buf_, fj, l, m[j], p_, red_));
        if (r < 0) continue;
        const int t = poly::polmul64s(buf_, s_ + static_cast<i64>(j) * d_, prod_, r, ds[j], p_, red_);
        if (t < 0) continue;
        const int e = poly::poldeg64s(prod_, poly::poldiv64s(prod_, fj, t, m[j], p_, red_));
        poly::polcopy64s(prod_, e, out + static_cast<i64>(j) * d_);
    }
    return true;
}

}  // namespace modp::hensel
