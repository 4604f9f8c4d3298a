// Interpolation at x_0 = 0, x_1, ..., x_n. With P(z) = z * prod_{k>=1} (z - x_k), the basis
// polynomial of point i is L_i = (P / (z - x_i)) / h_i with h_i = prod_{k != i} (x_i - x_k), and
// the interpolant of y has coefficients c_j = sum_i [z^j] L_i * y_i: one dot product per c_j.
//
// For points symmetric about 0 (x_{2k} = -x_{2k-1}), L_{2k}(z) = L_{2k-1}(-z), so c_j depends on
// y_{2k-1} + y_{2k} for even j and on y_{2k-1} - y_{2k} for odd j, with the coefficient of
// L_{2k-1} alone: the compressed matrix keeps only those, halving storage and work.
#include "polybivar1/lagrange.h"

#include "polyalg2/poly.h"
#include "polybivar1/delayed.h"

namespace modp::bivar {

using arith::add64s;
using arith::sub64s;
using arith::u64;

void symmetric_points(i64* x, int n, i64 p) {
    x[0] = 0;
    for (int k = 1; 2 * k <= n; ++k) {
        x[2 * k - 1] = k;
        x[2 * k] = p - k;
    }
    if (n % 2) x[n] = (n + 1) / 2;
}

void LagInterpSetup(i64* M, const i64* x, int n, i64* W, i64 p) {
    const reciprocal64 R = arith::recip1(static_cast<u64>(p));
    const Reducer red(R);
    const int w = n + 1;
    for (int i = 0; i < 2 * n + 6; ++i) W[i] = 0;
    // P(z) = z * prod_{k=1..n} (z - x_k) in W[0..n+1]; Q, the quotient by z - x_i, in W[n+2..2n+3].
    i64* P = W;
    i64* Q = W + n + 2;
    P[1] = 1;
    for (int k = 1; k <= n; ++k) poly::polmul164s(P, k, arith::neg64s(x[k], p), p, R);
    // The inverses of all h_i from one inversion: with H_i = h_0 ... h_i, 1/h_i = H_{i-1} / H_i.
    // Row 0 of M holds the h_i and row 1 the H_i until the rows are written, from n down, each
    // after the inverse it needs has been read.
    i64* h = M;
    i64* H = M + w;
    if (n == 0) {
        h[0] = 1;
    } else {
        for (int i = 0; i <= n; ++i) {
            u64 t = 1;
            for (int k = 0; k <= n; ++k)
                if (k != i) t = red.mul(t, static_cast<u64>(sub64s(x[i], x[k], p)));
            h[i] = static_cast<i64>(t);
            H[i] = i == 0 ? h[0] : static_cast<i64>(red.mul(H[i - 1], t));
        }
        // A zero h_i (equal points) makes H_n zero and every inverse 0, as a zero inverse would.
        u64 inv = static_cast<u64>(arith::modinv64s(H[n], p));
        for (int i = n; i >= 1; --i) {
            const u64 hi = static_cast<u64>(h[i]);
            h[i] = static_cast<i64>(red.mul(inv, static_cast<u64>(H[i - 1])));
            inv = red.mul(inv, hi);
        }
        h[0] = static_cast<i64>(inv);
    }
    for (int i = n; i >= 0; --i) {
        poly::poldiv164s(P, n + 1, x[i], Q, p, R);
        const u64 hs = red.shifted(static_cast<u64>(h[i]));
        i64* row = M + static_cast<i64>(i) * w;
        for (int j = 0; j <= n; ++j) row[j] = Q[j] == 0 ? 0 : static_cast<i64>(red.mul_shifted(Q[j], hs));
    }
    if (n % 2) {
        // Row i held L_i; the transpose has the coefficients of z^j in row j.
        for (int i = 0; i <= n; ++i)
            for (int j = i + 1; j <= n; ++j) {
                const i64 t = M[static_cast<i64>(i) * w + j];
                M[static_cast<i64>(i) * w + j] = M[static_cast<i64>(j) * w + i];
                M[static_cast<i64>(j) * w + i] = t;
            }
        return;
    }
    // Compressed form: [z^0] L_0, then for t = 0..m-1 the row of c_{2t+2} and then the row of
    // c_{2t+1}, each (L_0, L_1, L_3, ..., L_{2m-1}) at that power.
    const int m = n / 2;
    W[0] = M[0];
    i64* even = W + 1;
    i64* odd = W + 1 + static_cast<i64>(m) * (m + 1);
    for (int t = 0; t < m; ++t) {
        even[static_cast<i64>(t) * (m + 1)] = M[2 * t + 2];
        odd[static_cast<i64>(t) * (m + 1)] = M[2 * t + 1];
        for (int k = 1; k <= m; ++k) {
            const i64* Lk = M + static_cast<i64>(2 * k - 1) * w;
            even[static_cast<i64>(t) * (m + 1) + k] = Lk[2 * t + 2];
            odd[static_cast<i64>(t) * (m + 1) + k] = Lk[2 * t + 1];
        }
    }
    poly::polcopy64s(W, static_cast<int>(lagrange_matrix_words(n)) - 1, M);
}

void lag_interp_eval(const i64* M, const i64* y, i64* c, int n, i64* W, i64 p, i64* counter,
                     const Reducer& red) {
    if (n % 2) {
        // Row 0 of the full matrix is (1, 0, ..., 0) since x_0 = 0.
        c[0] = y[0];
        with_delayed_accumulator(p, n + 1, red, [&](auto& acc) {
            for (int i = 1; i <= n; ++i) c[i] = dot(acc, M + static_cast<i64>(i) * (n + 1), y, n + 1);
        });
        return;
    }
    const int m = n / 2;
    for (int k = 0; k <= m; ++k) W[k] = 0;
    W[0] = y[0];
    c[0] = static_cast<i64>(red.mul(M[0], y[0]));
    ++*counter;
    if (m == 0) return;
    const i64* even = M + 1;
    const i64* odd = M + 1 + static_cast<i64>(m) * (m + 1);
    with_delayed_accumulator(p, m + 1, red, [&](auto& acc) {
        for (int k = 1; k <= m; ++k) W[k] = add64s(y[2 * k - 1], y[2 * k], p);
        for (int t = 0; t < m; ++t) c[2 * t + 2] = dot(acc, even + static_cast<i64>(t) * (m + 1), W, m + 1);
        for (int k = 1; k <= m; ++k) W[k] = sub64s(y[2 * k - 1], y[2 * k], p);
        for (int t = 0; t < m; ++t) c[2 * t + 1] = dot(acc, odd + static_cast<i64>(t) * (m + 1), W, m + 1);
    });
}

void LagInterpEval(const i64* M, const i64* y, i64* c, int n, i64* W, i64 p, i64* counter) {
    lag_interp_eval(M, y, c, n, W, p, counter, Reducer(static_cast<u64>(p)));
}

i64 DotProduct(const i64* a, const i64* b, int n, i64 p) {
    DelayedSum acc{Reducer(static_cast<u64>(p))};
    return dot(acc, a, b, n + 1);
}

i64 DotProductP(const i64* a, const i64* b, int n, i64 p) {
    const Reducer red(static_cast<u64>(p));
    poly::WideSum acc(p, red);
    return dot(acc, a, b, n + 1);
}

}  // namespace modp::bivar
