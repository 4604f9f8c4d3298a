// Lagrange interpolation at a fixed point set through a precomputed matrix of the basis
// polynomials' coefficients, and the two dot-product kernels it runs on.
#pragma once

#include "modarith/reciprocal.h"
#include "modp/types.h"

namespace modp::bivar {

using arith::i64;
using arith::Reducer;

// Words of the interpolation matrix for degree n: (n + 1)^2 for odd n, 1 + n(n + 2)/2 for even n.
inline constexpr i64 lagrange_matrix_words(i64 n) { return n % 2 ? (n + 1) * (n + 1) : 1 + n * (n + 2) / 2; }

// x_0 = 0, x_{2k-1} = k, x_{2k} = p - k (k = 1 .. n/2), and x_n = (n + 1)/2 for odd n.
void symmetric_points(i64* x, int n, i64 p);

// The interpolation matrix of the points x_0 = 0, x_1, ..., x_n into M ((n + 1)^2 words): the
// transposed Lagrange basis for odd n, its compressed form for even n with x_{2k} = -x_{2k-1}.
void LagInterpSetup(i64* M, const i64* x, int n, i64* W, i64 p);

// c[0..n] = the interpolant of y[0..n] at the points M was built for; W holds n/2 + 1 words.
// Adds 1 to *counter when n is even.
void LagInterpEval(const i64* M, const i64* y, i64* c, int n, i64* W, i64 p, i64* counter);
// The same with the reciprocal of p already made.
void lag_interp_eval(const i64* M, const i64* y, i64* c, int n, i64* W, i64 p, i64* counter,
                     const Reducer& red);

// a[0]*b[0] + ... + a[n]*b[n] mod p: without intermediate reduction (p < 2^50, at most 2^28
// terms), and with the high word kept below p (any p < 2^63).
i64 DotProduct(const i64* a, const i64* b, int n, i64 p);
i64 DotProductP(const i64* a, const i64* b, int n, i64 p);

}  // namespace modp::bivar
