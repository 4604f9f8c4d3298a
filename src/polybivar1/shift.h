// Taylor shifts in one variable and in the row variable of a dense bivariate polynomial, and the
// conversions between the bases y^i and (y - alpha)^i.
#pragma once

#include "modarith/reciprocal.h"

namespace modp::bivar {

using arith::i64;

// The four words changebase3 takes by value: p and the shift, inverse and norm of recip1(p).
struct PrimeRecord {
    i64 p;
    uint64_t shift, inverse, norm;
};

// C[i] = A[i] + B[i] mod p for i = 0..d; C may be A or B.
void poladdFast(const i64* A, const i64* B, i64* C, int d, i64 p);
// v(x) -> v(x + 1), degree m, additions only.
void addPol(i64* v, int m, i64 p);
// v(x) -> v(x + a), degree m, by the Taylor shift of polyalg2/taylor.h; returns m.
i64 TaylorShift2(i64* v, i64 m, i64 a, i64 p);
// P(x, y) -> P(x, y + b) on rows 0..dy (x-width dx + 1), b != 0; W: 32(dy + 1) words.
void altDiv2(i64* P, int dx, int dy, i64 b, i64* W, i64 p);
// Rows that are the coefficients of (y - alpha)^i -> the coefficients of y^i, in place.
void ExpandOutBivar(i64* P, int dx, int dy, i64 alpha, i64 p);
// Each of cnt blocks (stride 2(nr + 1)(nc + 1), rows of nc + 1 words) -> F_j(x, y + b) on rows 0..nr.
void ExpandF2(i64* F, int cnt, i64 nc, i64 nr, i64 b, i64 p);
// A_new[k] = V2[k] * sum_{i=k..n} V1[i] A[i] B[i-k] (k >= 1), A_new[0] = sum_i V1'[i] A[i] B[i]
// with V1'[0] = 1: with V1[i] = i!, B[j] = c^j/j!, V2[k] = 1/k! this is A(x + c).
void changebase3(i64* A, const i64* B, const i64* V1, const i64* V2, i64 n, PrimeRecord rec);

}  // namespace modp::bivar
