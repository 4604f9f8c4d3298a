#include "detinterp4/newton.h"

#include <cstdio>
#include <cstdlib>

#include "detinterp4/determinant.h"
#include "modarith/reciprocal.h"

namespace modp::det {

using arith::i64;
using arith::u64;

namespace {

[[noreturn]] void points_not_distinct() {
    std::puts("x coordinates must be distinct");
    std::exit(1);
}

}  // namespace

void NewtonInverses(const int64_t* X, int64_t n, int64_t* inv, int64_t p) {
    if (n <= 1) return;
    const arith::Reducer red(static_cast<u64>(p));
    for (i64 k = 1; k < n; ++k) {
        u64 e = 1;
        for (i64 j = 0; j < k; ++j) e = red.mul(e, static_cast<u64>(arith::sub64s(X[k], X[j], p)));
        if (e == 0) points_not_distinct();
        inv[k] = inv64s(static_cast<i64>(e), p);
    }
}

// Divided differences: with N_i(z) = prod_(s<i) (z - X_s), the Newton form sum c_i N_i(z)
// agrees with y at X_0 ... X_(i-1) whatever c_i is, and c_i = (y_i - g_i) / N_i(X_i) makes it
// agree at X_i too, g_i being the value at X_i of the form built so far and inv[i] = 1/N_i(X_i).
// Each g_(i+1) is accumulated together with N_(i+1)(X_(i+1)), whose vanishing is exactly a
// repeated point. The form is then expanded by Horner's scheme in the basis of powers of z:
// p_d = c_d and p_k = (z - X_k) p_(k+1) + c_k, with p_k held in c_k ... c_d, lowest first.
int64_t NewtonInterp4(const int64_t* X, const int64_t* y, const int64_t* inv, int64_t n, int64_t* c,
                      int64_t p) {
    if (n <= 0) return -1;
    const arith::Reducer red(static_cast<u64>(p));
    const auto mul = [&red](i64 a, i64 b) { return static_cast<i64>(red.mul(a, b)); };
    c[0] = y[0];
    if (n >= 2 && X[1] == X[0]) points_not_distinct();
    i64 g = c[0];
    for (i64 i = 1; i < n; ++i) {
        c[i] = mul(arith::sub64s(y[i], g, p), inv[i]);
        if (i + 1 == n) break;
        const i64 z = X[i + 1];
        g = c[0];
        i64 w = arith::sub64s(z, X[0], p);
        for (i64 s = 1; s <= i; ++s) {
            g = arith::add64s(g, mul(c[s], w), p);
            w = mul(w, arith::sub64s(z, X[s], p));
        }
        if (w == 0) points_not_distinct();
    }
    i64 d = n - 1;
    while (d >= 0 && c[d] == 0) --d;
    for (i64 k = d - 1; k >= 0; --k) {
        const u64 xs = red.shifted(static_cast<u64>(X[k]));
        for (i64 s = k; s < d; ++s)
            c[s] = arith::sub64s(c[s], static_cast<i64>(red.mul_shifted(c[s + 1], xs)), p);
    }
    return d;
}

int64_t poleval(const int64_t* c, int64_t d, int64_t x, int64_t p, const reciprocal64& R) {
    if (d < 0) return 0;
    if (d == 0) return c[0];
    const arith::Reducer red(R);
    const u64 xs = red.shifted(static_cast<u64>(x));
    i64 r = c[d];
    for (i64 i = d - 1; i >= 0; --i) r = arith::add64s(static_cast<i64>(red.mul_shifted(r, xs)), c[i], p);
    return r;
}

}  // namespace modp::det
