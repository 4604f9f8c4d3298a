// The cubic Hensel lifting driver: A(x, alpha) = r_0 ... r_{n-1} lifted to A(x, y) = F_0 ... F_{n-1},
// the product of the factors at each step read off evaluation series at the interpolation points.
#pragma once

#include "modarith/residue.h"

namespace modp::hensel {

using arith::i64;

// Words of the driver's workspace for (n, dx, dy, d).
i64 allocateSpaceCubic(int n, i64 dx, i64 dy, i64 d);

// Where the driver keeps what, as offsets into its workspace. The series pool runs from `pool`
// to `total`; before the lift starts and after it ends, the pool's words serve as the scratch of
// the routines called then, which never needs more than `pool_scratch` words.
struct CubicLayout {
    i64 images, lc, lc_shifted, lpow, lpow_shifted, cofactors, error, products, shifted_a, corrections,
        points, values, matrix, coefficient, powers, inverses, caps, lens, scratch, delta, pool, total;
    i64 pool_scratch;  // the largest scratch needed before or after the lift
    i64 pool_series;   // the pool words a lift of a true factorisation can take at most
};

CubicLayout cubic_layout(int n, int dx, int dy, int d);

int HenselLiftCubic(const i64* A, int dx, int dy, i64* rowdeg, i64* ydeg, const i64* images, int n, int d,
                    i64* factors, i64 alpha, i64* work, i64 p);

}  // namespace modp::hensel
