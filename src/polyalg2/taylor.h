// Taylor shifts v(x) -> v(x + a) of dense polynomials, in place: Horner's scheme for short ones,
// one product of factorial-scaled sequences for long ones (cutoffs.h). Both give the coefficients
// sum_{i >= k} C(i, k) a^(i - k) v_i, so the cutoff only moves time.
#pragma once

#include <cstdint>

#include "modarith/reciprocal.h"
#include "modarith/residue.h"
#include "modp/types.h"

namespace modp::poly {

using arith::i64;

// v[0..m] -> the coefficients of v(x + a); a a residue, nothing for m <= 0. The dispatcher.
void taylor_shift(i64* v, int64_t m, i64 a, i64 p, const arith::Reducer& red);
// Horner's scheme: pass s leaves v[s..m] the shift of the top m - s + 1 coefficients.
void taylor_shift_horner(i64* v, int64_t m, i64 a, i64 p, const arith::Reducer& red);
// The convolution; false (v untouched) where it does not apply: m! not a unit mod p (m >= p, or a
// composite p sharing a factor with it), or no scratch memory.
bool taylor_shift_convolution(i64* v, int64_t m, i64 a, i64 p, const arith::Reducer& red);

}  // namespace modp::poly
