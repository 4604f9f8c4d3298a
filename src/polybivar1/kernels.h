// Sums of products of residues reduced once per result: one coefficient of a product, and a
// whole product added into a polynomial.
#pragma once

#include "modarith/reciprocal.h"

namespace modp::bivar {

using arith::i64;
using arith::Reducer;

// sum_{i=lo..hi} A[i]*B[k-i] mod p; 0 when lo > hi. The second form takes the reciprocal of p
// made once by a caller that sums many coefficients.
i64 convol64s(const i64* A, const i64* B, int lo, i64 hi, i64 k, i64 p);
i64 convol64s(const i64* A, const i64* B, int lo, i64 hi, i64 k, i64 p, const Reducer& red);

// C[i] += sum_j A[j]*B[i-j] mod p for i = 0..da+db; exact for every p < 2^63. Returns 0.
int fastPolyMult(const i64* A, const i64* B, i64* C, int da, int db, i64 p);

// C[i] += (A*B)[i] for i = 0..min(da + db, top) only.
void add_product_upto(const i64* A, const i64* B, i64* C, int da, int db, int top, i64 p, const Reducer& red);

}  // namespace modp::bivar
