// Bivariate products by evaluation and interpolation. The operands are evaluated in x at the
// n + 1 symmetric points 0, +-1, ..., +-n/2 (n = dCx rounded up to even, so that the compressed
// interpolation matrix applies), multiplied there as polynomials in y, and every coefficient of
// y of the product is interpolated back from its n + 1 values. Since deg_x C <= n the
// interpolant is C's row exactly.
//
// The points come in pairs +-g: with E and O the sums of a row's even and odd terms at g,
// the row's values are E + O at g and E - O at -g, so each pair costs one pass over the row.
#include "polybivar1/bivar.h"

#include <cstdint>
#include <cstdio>

#include "modarith/alloc.h"
#include "polyalg2/cutoffs.h"
#include "polyalg2/ntt_avx2.h"
#include "polyalg2/poly.h"
#include "polybivar1/delayed.h"
#include "polybivar1/lagrange.h"

namespace modp::bivar {

using arith::add64s;
using arith::Reducer;
using arith::sub64s;
using arith::u64;

int poladdbivar64s(const i64* A, const i64* B, i64* C, int dAx, int dAy, int dBx, int dBy, int dCx,
                   int /*dCy*/, i64 p) {
    const i64 wa = dAx + 1, wb = dBx + 1, wc = dCx + 1;
    int j = 0;
    for (; j <= dAy && j <= dBy; ++j) poly::poladd64s(A + j * wa, B + j * wb, C + j * wc, dAx, dBx, p);
    for (; j <= dAy; ++j) poly::polcopy64s(A + j * wa, dAx, C + j * wc);
    for (; j <= dBy; ++j) poly::polcopy64s(B + j * wb, dBx, C + j * wc);
    return 0;
}

namespace {

// n, the interpolation degree: dCx, or dCx + 1 when dCx is odd.
int interpolation_degree(int dCx) { return dCx % 2 ? dCx + 1 : dCx; }

// The scratch block, region by region (the output area and the interpolation scratch are one
// region here: the interpolated row takes its first n + 1 words, LagInterpEval the next n/2 + 1,
// and LagInterpSetup all of it).
struct Regions {
    i64* points;  // n + 1
    i64* matrix;  // (n + 1)^2
    i64* values;  // (n + 1)(dCy + 1): row k is the product at point k, a polynomial in y
    i64* evals;   // k(dCy + 1): an operand's values at g and at -g
    i64* gather;  // n + 1: powers of g while evaluating, one y-coefficient at every point after
    i64* tail;    // dCy + 1 + s(n)

    Regions(i64* W, int n, int dCy, int k) {
        const i64 w = n + 1, h = dCy + 1;
        points = W;
        matrix = points + w;
        values = matrix + w * w;
        evals = values + w * h;
        gather = evals + k * h;
        tail = gather + w;
    }
};

// Adds row[e]*pw[e] into ev for even e and into od for odd e, e < len.
template <class Acc>
void even_odd_sums(Acc& ev, Acc& od, const i64* row, const i64* pw, int len) {
    ev.reset();
    od.reset();
    int e = 0;
    for (; e + 3 < len; e += 4) {
        ev.add_pair(row[e], pw[e], row[e + 2], pw[e + 2]);
        od.add_pair(row[e + 1], pw[e + 1], row[e + 3], pw[e + 3]);
    }
    for (; e < len; ++e) (e % 2 ? od : ev).add(row[e], pw[e]);
}

// Rows 0..dy of F (row length dx + 1) at g into at_g[j] and at -g into at_minus_g[j].
template <class Acc>
void evaluate_pair(Acc& ev, Acc& od, const i64* F, int dx, int dy, const i64* pw, i64* at_g, i64* at_minus_g,
                   i64 p) {
    for (int j = 0; j <= dy; ++j) {
        even_odd_sums(ev, od, F + static_cast<i64>(j) * (dx + 1), pw, dx + 1);
        const i64 e = ev.value(), o = od.value();
        at_g[j] = add64s(e, o, p);
        at_minus_g[j] = sub64s(e, o, p);
    }
}

// Kronecker substitution x^i y^j -> t^(j (dCx + 1) + i): every product of the factors has
// x-degree at most dCx, so its terms never meet and its t-coefficients are exactly C's words in
// C's layout. The factors are packed one by one and multiplied by the univariate dispatcher;
// false (C untouched) when the packed copies cannot be had.
bool multiply_by_substitution(const i64* const* F, const int* dX, const int* dY, int k, i64* C, int dCx,
                              int dCy, i64 p) {
    const i64 stride = static_cast<i64>(dCx) + 1, total = stride * (static_cast<i64>(dCy) + 1);
    if (total > INT32_MAX) return false;  // beyond the univariate degrees
    arith::OptionalScratch<i64> scratch(2 * total);
    if (!scratch) return false;
    i64* acc = scratch.get();  // the product so far
    i64* a = acc + total;      // the next factor, packed
    auto pack = [&](int i, i64* out) {
        const i64 len = static_cast<i64>(dY[i]) * stride + dX[i] + 1;
        poly::cleanArray64s(out, static_cast<int>(len));
        for (int j = 0; j <= dY[i]; ++j)
            poly::polcopy64s(F[i] + static_cast<i64>(j) * (dX[i] + 1), dX[i], out + j * stride);
        return len;
    };
    const Reducer red(static_cast<u64>(p));
    i64 len = pack(0, acc);
    for (int i = 1; i < k; ++i) {
        const i64 la = pack(i, a);
        poly::polmul64s(acc, a, acc, static_cast<int>(len) - 1, static_cast<int>(la) - 1, p, red);
        len += la - 1;
    }
    poly::polcopy64s(acc, static_cast<int>(len) - 1, C);
    for (i64 t = len; t < total; ++t) C[t] = 0;
    return true;
}

int multiply_by_interpolation(const i64* const* F, const int* dX, const int* dY, int k, i64* C, int dCx,
                              int dCy, i64 p, i64* W) {
    for (int i = 0; i < k; ++i)
        if (dX[i] < 0 || dY[i] < 0) {
            // A zero operand: the product is zero.
            poly::cleanArray64s(C, (dCx + 1) * (dCy + 1));
            return 0;
        }
    const int cut =
        poly::ntt_avx2::available() ? poly::cutoff::kBivarSubstitutionAvx2 : poly::cutoff::kBivarSubstitution;
    if ((dCx + 1) * (dCy + 1) >= cut && multiply_by_substitution(F, dX, dY, k, C, dCx, dCy, p)) return 0;
    const int n = interpolation_degree(dCx);
    const i64 h = dCy + 1;
    const Reducer red(static_cast<u64>(p));
    Regions r(W, n, dCy, k);
    symmetric_points(r.points, n, p);
    LagInterpSetup(r.matrix, r.points, n, r.tail, p);
    poly::cleanArray64s(r.values, (n + 1) * (dCy + 1));

    int dx_max = 0;
    for (int i = 0; i < k; ++i) dx_max = dX[i] > dx_max ? dX[i] : dx_max;
    // x = 0: every row's constant term. Then the product in y, the running bound being the sum
    // of the bounds so far (polmul64s may work in place on its first operand).
    {
        i64* v = r.values;
        for (int j = 0; j <= dY[0]; ++j) v[j] = F[0][static_cast<i64>(j) * (dX[0] + 1)];
        int d = dY[0];
        for (int i = 1; i < k; ++i) {
            for (int j = 0; j <= dY[i]; ++j) r.evals[j] = F[i][static_cast<i64>(j) * (dX[i] + 1)];
            poly::polmul64s(v, r.evals, v, d, dY[i], p);
            d += dY[i];
        }
    }
    // The even or odd part of a row of at most dx_max + 1 terms has at most dx_max/2 + 1.
    with_delayed_accumulator(p, dx_max / 2 + 1, red, [&](auto& ev) {
        auto od = ev;
        i64* pw = r.gather;
        for (int g = 1; 2 * g <= n; ++g) {
            const u64 gs = red.shifted(static_cast<u64>(g));
            pw[0] = 1;
            for (int e = 1; e <= dx_max; ++e) pw[e] = static_cast<i64>(red.mul_shifted(pw[e - 1], gs));
            i64* vg = r.values + (2 * g - 1) * h;
            i64* vm = r.values + (2 * g) * h;
            evaluate_pair(ev, od, F[0], dX[0], dY[0], pw, vg, vm, p);
            int d = dY[0];
            for (int i = 1; i < k; ++i) {
                evaluate_pair(ev, od, F[i], dX[i], dY[i], pw, r.evals, r.evals + h, p);
                poly::polmul64s(vg, r.evals, vg, d, dY[i], p);
                poly::polmul64s(vm, r.evals + h, vm, d, dY[i], p);
                d += dY[i];
            }
        }
    });
    // Interpolate every coefficient of y; for odd dCx the coefficient of x^n is 0 and dropped.
    i64 counter = 0;
    i64* row = r.tail;
    for (int j = 0; j <= dCy; ++j) {
        for (int t = 0; t <= n; ++t) r.gather[t] = r.values[t * h + j];
        lag_interp_eval(r.matrix, r.gather, row, n, row + n + 1, p, &counter, red);
        poly::polcopy64s(row, dCx, C + static_cast<i64>(j) * (dCx + 1));
    }
    return 0;
}

}  // namespace

int polmulbivar64s(const i64* A, const i64* B, i64* C, int dAx, int dAy, int dBx, int dBy, int dCx, int dCy,
                   i64 p, i64* W) {
    const i64* F[2] = {A, B};
    const int dX[2] = {dAx, dBx}, dY[2] = {dAy, dBy};
    return multiply_by_interpolation(F, dX, dY, 2, C, dCx, dCy, p, W);
}

int polmulbivarN64s(const i64* const* F, i64* C, const int* dX, const int* dY, int dCx, int dCy, int k, i64 p,
                    i64* W) {
    return multiply_by_interpolation(F, dX, dY, k, C, dCx, dCy, p, W);
}

void polprintbivar64s(const i64* P, int dx, int dy, const char* xname, const char* yname) {
    if (dx == -1 || dy == -1) {
        std::puts("0;");
        return;
    }
    if (dx >= 0 && dy >= 0) {
        for (int j = dy; j >= 0; --j)
            for (int i = dx; i >= 0; --i) {
                const i64 c = P[static_cast<i64>(j) * (dx + 1) + i];
                if (c != 0 && (i != 0 || j != 0))
                    std::printf("%lld*%s^%d*%s^%d+", static_cast<long long>(c), xname, i, yname, j);
            }
    }
    std::printf("%lld", static_cast<long long>(P[0]));
}

}  // namespace modp::bivar
