#include "polybivar1/shift.h"

#include "modarith/alloc.h"
#include "polyalg2/poly.h"
#include "polyalg2/taylor.h"

namespace modp::bivar {

using arith::add64s;
using arith::Reducer;
using arith::u64;

void poladdFast(const i64* A, const i64* B, i64* C, int d, i64 p) {
    for (int i = 0; i <= d; ++i) C[i] = add64s(A[i], B[i], p);
}

// The shift by 1 as m passes of the additions v[j] += v[j + 1] from the top: after pass i the
// coefficients below i are final (the synthetic divisions of Horner's scheme by x - (-1)).
void addPol(i64* v, int m, i64 p) {
    for (int i = 0; i < m; ++i)
        for (int j = m - 1; j >= i; --j) v[j] = add64s(v[j], v[j + 1], p);
}

namespace {

// Row i (width w) times c^i for i = 1..dy.
void scale_rows(i64* P, i64 w, int dy, i64 c, const Reducer& red) {
    const u64 cs = red.shifted(static_cast<u64>(c));
    u64 ci = 1;
    for (int i = 1; i <= dy; ++i) {
        ci = red.mul_shifted(ci, cs);
        const u64 s = red.shifted(ci);
        i64* row = P + i * w;
        for (i64 k = 0; k < w; ++k) row[k] = static_cast<i64>(red.mul_shifted(row[k], s));
    }
}

// The shift y -> y + 1 on rows 0..dy of width cols, stride stride, additions only.
void shift_rows_by_one(i64* P, i64 stride, int cols, int dy, i64 p) {
    for (int i = 0; i < dy; ++i)
        for (int j = dy - 1; j >= i; --j)
            poladdFast(P + j * stride, P + (j + 1) * stride, P + j * stride, cols - 1, p);
}

constexpr int kStrip = 32;

}  // namespace

i64 TaylorShift2(i64* v, i64 m, i64 a, i64 p) {
    if (m == 0 || m == -1) return m;
    poly::taylor_shift(v, m, a, p, Reducer(static_cast<u64>(p)));
    return m;
}

// With Q(x, y) = P(x, b y), P(x, y + b) = P(x, b (y/b + 1)) = Q(x, y/b + 1): scaling row i by
// b^i turns P into Q, the additions-only shift turns Q(x, y) into Q(x, y + 1), and scaling row i
// by b^-i substitutes y/b for y. Wide rows are shifted in strips of 32 columns copied into W, so that the
// dy + 1 short rows being added stay in cache.
void altDiv2(i64* P, int dx, int dy, i64 b, i64* W, i64 p) {
    poly::cleanArray64s(W, kStrip * (dy + 1));
    if (dy <= 0) return;
    const Reducer red(static_cast<u64>(p));
    const i64 w = dx + 1;
    scale_rows(P, w, dy, b, red);
    if (dx < kStrip) {
        shift_rows_by_one(P, w, dx + 1, dy, p);
    } else {
        for (int c0 = 0; c0 <= dx; c0 += kStrip) {
            const int cols = dx + 1 - c0 < kStrip ? dx + 1 - c0 : kStrip;
            for (int j = 0; j <= dy; ++j) poly::polcopy64s(P + j * w + c0, cols - 1, W + j * cols);
            shift_rows_by_one(W, cols, cols, dy, p);
            for (int j = 0; j <= dy; ++j) poly::polcopy64s(W + j * cols, cols - 1, P + j * w + c0);
        }
    }
    scale_rows(P, w, dy, arith::modinv64s(b, p), red);
}

// P = sum_i row_i (y - alpha)^i: row i + 1 times the coefficients of (y - alpha)^(i+1) goes into
// rows 0..i; row i + 1 is read before any later step adds to it, and its own coefficient is 1.
void ExpandOutBivar(i64* P, int dx, int dy, i64 alpha, i64 p) {
    arith::Scratch<i64> pw(dy + 1), next(dy + 1);
    // One row or none: nothing to expand, and no room for the power (y - alpha)^0.
    if (dy <= 0) return;
    const Reducer red(static_cast<u64>(p));
    const i64 w = dx + 1;
    const i64 minus = arith::neg64s(alpha, p);
    const u64 ms = red.shifted(static_cast<u64>(minus));
    pw[0] = 1;
    for (int i = 0; i < dy; ++i) {
        // next = pw * (y - alpha), of degree i + 1.
        next[i + 1] = pw[i];
        for (int r = i; r >= 1; --r)
            next[r] = add64s(pw[r - 1], static_cast<i64>(red.mul_shifted(pw[r], ms)), p);
        next[0] = static_cast<i64>(red.mul_shifted(pw[0], ms));
        for (int r = 0; r <= i + 1; ++r) pw[r] = next[r];
        const i64* src = P + (i + 1) * w;
        for (int r = 0; r <= i; ++r) {
            if (pw[r] == 0) continue;
            const u64 s = red.shifted(static_cast<u64>(pw[r]));
            i64* dst = P + r * w;
            for (i64 c = 0; c < w; ++c)
                dst[c] = add64s(dst[c], static_cast<i64>(red.mul_shifted(src[c], s)), p);
        }
    }
}

void ExpandF2(i64* F, int cnt, i64 nc, i64 nr, i64 b, i64 p) {
    if (cnt <= 0 || nc < 0) return;
    arith::Scratch<i64> col(nr + 1);
    const Reducer red(static_cast<u64>(p));
    const i64 w = nc + 1, stride = 2 * (nr + 1) * w;
    for (int j = 0; j < cnt; ++j) {
        i64* blk = F + j * stride;
        for (i64 c = 0; c <= nc; ++c) {
            for (i64 r = 0; r <= nr; ++r) col[r] = blk[r * w + c];
            i64 deg = nr;
            while (deg >= 0 && col[deg] == 0) --deg;
            if (deg > 0) poly::taylor_shift(col, deg, b, p, red);
            for (i64 r = 0; r <= nr; ++r) blk[r * w + c] = col[r];
        }
    }
}

// After the weights V1, reversing A turns sum_{i>=k} A'[i] B[i-k] into coefficient n - k of the
// product rev(A')*B; the product's low half reversed holds them in order.
void changebase3(i64* A, const i64* B, const i64* V1, const i64* V2, i64 n, PrimeRecord rec) {
    if (n < 0) return;
    const reciprocal64 R{rec.shift, rec.inverse, rec.norm, rec.norm};
    const Reducer red(R);
    const i64 p = rec.p;
    for (i64 i = 1; i <= n; ++i) A[i] = static_cast<i64>(red.mul(A[i], V1[i]));
    poly::polrev64s(A, n);
    arith::Scratch<i64> C(2 * n + 1);
    poly::polmul64s(A, B, C, static_cast<int>(n), static_cast<int>(n), p);
    poly::polrev64s(C, n);
    A[0] = C[0];
    for (i64 k = n; k >= 1; --k) A[k] = static_cast<i64>(red.mul(C[k], V2[k]));
}

}  // namespace modp::bivar
