// Both generators draw every coefficient of f_0, then of f_1, ..., row by row and column by
// column, so that a problem is a function of the generator state; they differ in how they
// multiply.
#include "hensel2/problems.h"

#include "modarith/alloc.h"
#include "modarith/generator.h"
#include "polyalg2/poly.h"
#include "polybivar1/kernels.h"
#include "polybivar1/lagrange.h"

namespace modp::hensel {

namespace {

using arith::Reducer;
using arith::Scratch;
using arith::u64;

// images[j(w)] = sum_r alpha^r * (row r of factor j), for n factors of rows 0 .. e with rows of
// w words, stored one after another.
void images_at(const i64* F, int n, int w, int e, i64 alpha, i64* images, i64 p) {
    const Reducer red(static_cast<u64>(p));
    const u64 as = red.shifted(static_cast<u64>(alpha));
    for (int j = 0; j < n; ++j) {
        const i64* f = F + static_cast<i64>(j) * w * (e + 1);
        i64* out = images + static_cast<i64>(j) * w;
        // Horner in y, from the top row down.
        for (int c = 0; c < w; ++c) out[c] = f[static_cast<i64>(e) * w + c];
        for (int r = e - 1; r >= 0; --r)
            for (int c = 0; c < w; ++c)
                out[c] = arith::add64s(static_cast<i64>(red.mul_shifted(static_cast<u64>(out[c]), as)),
                                       f[static_cast<i64>(r) * w + c], p);
    }
}

}  // namespace

void createProblem(i64* A, i64* images, int n, int a, int e, int bx, int by, i64 alpha, i64 p) {
    const i64 wa = static_cast<i64>(bx) + 1;
    for (i64 i = 0; i < wa * (static_cast<i64>(by) + 1); ++i) A[i] = 0;
    if (n < 1 || a < 0 || e < 0) return;
    // Factor j: e + 1 rows of a + 1 words. The product of k + 1 factors: (k + 1)e + 1 rows of
    // (k + 1)a + 1 words; the running product and the next one have room for n factors.
    const i64 fw = static_cast<i64>(a) + 1, fwords = fw * (e + 1);
    const i64 pw = static_cast<i64>(n) * a + 1, prows = static_cast<i64>(n) * e + 1;
    Scratch<i64> F(n * fwords), R(pw * prows), T(pw * prows);
    for (int j = 0; j < n; ++j) {
        i64* f = F + j * fwords;
        for (int r = 0; r <= e; ++r) {
            for (int c = 0; c < a; ++c) f[r * fw + c] = arith::rand64s(p);
            f[r * fw + a] = 0;
        }
        f[a] = 1 % p;
    }
    images_at(F, n, static_cast<int>(fw), e, alpha, images, p);

    // R = f_0 * ... * f_k with rows of k*a + 1 words, one row product at a time.
    const Reducer red(static_cast<u64>(p));
    for (i64 i = 0; i < fwords; ++i) R[i] = F[i];
    i64 rw = fw;
    for (int k = 1; k < n; ++k) {
        const i64 tw = rw + a, trows = static_cast<i64>(k + 1) * e + 1;
        for (i64 i = 0; i < tw * trows; ++i) T[i] = 0;
        const i64* f = F + k * fwords;
        for (int m = 0; m <= k * e; ++m)
            for (int l = 0; l <= e; ++l)
                bivar::add_product_upto(R + m * rw, f + l * fw, T + (m + l) * tw, static_cast<int>(rw - 1), a,
                                        static_cast<int>(tw - 1), p, red);
        for (i64 i = 0; i < tw * trows; ++i) R[i] = T[i];
        rw = tw;
    }
    const i64 rows = prows < by + 1 ? prows : by + 1, cols = rw < wa ? rw : wa;
    for (i64 r = 0; r < rows; ++r)
        for (i64 c = 0; c < cols; ++c) A[r * wa + c] = R[r * rw + c];
}

void createProblem2(i64* A, i64* images, int n, int a, int e, int N, int M, i64 alpha, i64 p, i64* W) {
    const i64 fw = static_cast<i64>(a) + 1, fwords = fw * (e + 1);
    const i64 np = static_cast<i64>(N) + 1, vw = static_cast<i64>(M) + 1;
    // W: the factors, the points, the interpolation matrix, the values (row i: the product at x_i,
    // a polynomial in y), one evaluated factor, the gathered values, the interpolation scratch.
    // This is at most what the stated size holds: besides the regions both count, the stated
    // size has 2(N + 1)(M + 1) + (n - 1)(e + 1) words for the factors' n(a + 1)(e + 1), and that
    // suffices for all N >= na, M >= ne.
    i64* F = W;
    i64* x = F + n * fwords;
    i64* Mx = x + np;
    i64* V = Mx + np * np;
    i64* ev = V + np * vw;
    i64* g = ev + (static_cast<i64>(e) + 1);
    i64* scratch = g + np;

    for (i64 i = 0; i < n * fwords; ++i) F[i] = arith::rand64s(p);
    images_at(F, n, static_cast<int>(fw), e, alpha, images, p);

    bivar::symmetric_points(x, N, p);
    bivar::LagInterpSetup(Mx, x, N, scratch, p);

    const Reducer red(static_cast<u64>(p));
    for (i64 i = 0; i < np * vw; ++i) V[i] = 0;
    for (i64 q = 0; q < np; ++q) {
        // Every factor at x = x_q, column by column (Horner in x), multiplied into row q of V.
        const u64 xs = red.shifted(static_cast<u64>(x[q]));
        i64* v = V + q * vw;
        int dv = 0;
        v[0] = 1 % p;
        for (int j = 0; j < n && dv >= 0; ++j) {
            const i64* f = F + j * fwords;
            for (int r = 0; r <= e; ++r) {
                const i64* row = f + r * fw;
                i64 s = row[a];
                for (int c = a - 1; c >= 0; --c)
                    s = arith::add64s(static_cast<i64>(red.mul_shifted(static_cast<u64>(s), xs)), row[c], p);
                ev[r] = s;
            }
            const int de = poly::poldeg64s(ev, e);
            if (de < 0) {
                poly::cleanArray64s(v, dv + 1);
                dv = -1;
                break;
            }
            dv = poly::polmul64s(v, ev, v, dv, de, p, red);
        }
    }

    // Row r of A: the coefficient of y^r at every point, interpolated in x.
    i64 counter = 0;
    for (i64 r = 0; r < vw; ++r) {
        for (i64 q = 0; q < np; ++q) g[q] = V[q * vw + r];
        bivar::lag_interp_eval(Mx, g, A + r * np, N, scratch, p, &counter, red);
    }
}

}  // namespace modp::hensel
