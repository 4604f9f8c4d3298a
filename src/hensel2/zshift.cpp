// P(x, y + b) = Q(x, y/b + 1) with Q(x, y) = P(x, b y): row r is scaled by b^r, shifted by 1 with
// additions only (dy passes of row[j] += row[j + 1] from the top, Horner's scheme for y + 1), and
// scaled back by b^-r. A row is a contiguous run of columns, so every pass is a run of
// element-wise additions mod p over whole rows.
#include "hensel2/zshift.h"

#include "polyalg2/ntt_avx2.h"

namespace modp::hensel {

using arith::u64;

namespace {

constexpr int kStrip = 32;

// Row r of P times c^r for r = 1 .. dy. Each row's factor m is fixed, so the product goes by
// Shoup's method: with w = floor(m 2^64 / p), q = floor(a w / 2^64) is floor(a m / p) or one
// less, so a m - q p, taken mod 2^64, lies in [0, 2p) and one conditional subtraction ends it.
void scale_rows(i64* P, i64 stride, int cols, int dy, i64 c, u64 p, const Reducer& red) {
    const u64 cs = red.shifted(static_cast<u64>(c));
    u64 cr = 1;
    for (int r = 1; r <= dy; ++r) {
        cr = red.mul_shifted(cr, cs);
        const u64 w = red.divrem(cr, 0).q;
        i64* row = P + r * stride;
        for (int k = 0; k < cols; ++k) {
            const u64 a = static_cast<u64>(row[k]);
            const u64 q = static_cast<u64>((static_cast<arith::u128>(a) * w) >> 64);
            const u64 t = a * cr - q * p;
            row[k] = static_cast<i64>(t - (p & (u64{0} - static_cast<u64>(t >= p))));
        }
    }
}

// The shift by 1 on rows 0 .. dy, columns 0 .. cols - 1: dy passes of row[j] += row[j + 1] mod p
// from the top. In each addition a, b < p < 2^63, so t = a - (p - b) lies in (-p, p) and the sum
// mod p is t, or t + p when t < 0: a mask from t's sign, which vectorises, instead of a branch.
template <int>
inline __attribute__((always_inline)) void shift_by_one(i64* P, i64 stride, int cols, int dy, i64 p) {
    // Wide blocks in strips of about kStrip columns, so that the dy + 1 short rows being added
    // stay in cache; the strips share the columns evenly.
    const int strips = cols < 2 * kStrip ? 1 : cols / kStrip;
    const int width = (cols + strips - 1) / strips;
    for (int c0 = 0; c0 < cols; c0 += width) {
        const int c = cols - c0 < width ? cols - c0 : width;
        i64* S = P + c0;
        for (int i = 0; i < dy; ++i)
            for (int j = dy - 1; j >= i; --j) {
                i64* __restrict a = S + j * stride;
                const i64* __restrict b = a + stride;
                for (int k = 0; k < c; ++k) {
                    const i64 t = a[k] - (p - b[k]);
                    a[k] = t + (p & (t >> 63));
                }
            }
    }
}

void shift_by_one_generic(i64* P, i64 stride, int cols, int dy, i64 p) {
    shift_by_one<0>(P, stride, cols, dy, p);
}

__attribute__((target("avx2"))) void shift_by_one_avx2(i64* P, i64 stride, int cols, int dy, i64 p) {
    shift_by_one<1>(P, stride, cols, dy, p);
}

}  // namespace

void shift_rows(i64* P, i64 stride, int cols, int dy, i64 b, i64 p, const Reducer& red) {
    shift_rows(poly::ntt_avx2::available() ? AddKernel::Avx2 : AddKernel::Generic, P, stride, cols, dy, b, p,
               red);
}

void shift_rows(AddKernel kernel, i64* P, i64 stride, int cols, int dy, i64 b, i64 p, const Reducer& red) {
    if (dy <= 0 || cols <= 0 || b == 0) return;
    scale_rows(P, stride, cols, dy, b, static_cast<u64>(p), red);
    (kernel == AddKernel::Avx2 ? shift_by_one_avx2 : shift_by_one_generic)(P, stride, cols, dy, p);
    scale_rows(P, stride, cols, dy, arith::modinv64s(b, p), static_cast<u64>(p), red);
}

}  // namespace modp::hensel
