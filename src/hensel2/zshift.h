// The substitution y -> y + b on the rows of a dense bivariate block.
#pragma once

#include "modarith/reciprocal.h"
#include "modarith/residue.h"

namespace modp::hensel {

using arith::i64;
using arith::Reducer;

// Rows 0 .. dy of P (row r at P + r*stride, columns 0 .. cols - 1 read and written, the others
// untouched) become the coefficients of P(x, y + b) in y, for b a residue. Needs no scratch. The
// same words as bivar::altDiv2 gives on a block of width cols.
void shift_rows(i64* P, i64 stride, int cols, int dy, i64 b, i64 p, const Reducer& red);

// The additions of the shift on the generic x86-64 instructions or on AVX2, which only a processor
// that has it may run (poly::ntt_avx2::available()); shift_rows above takes the one it can.
enum class AddKernel { Generic, Avx2 };
void shift_rows(AddKernel kernel, i64* P, i64 stride, int cols, int dy, i64 b, i64 p, const Reducer& red);

}  // namespace modp::hensel
