// Lifted factors as wholes: the content in x, rescaling against given images, and the check
// that a set of factors multiplies to A.
#pragma once

#include "modarith/residue.h"

namespace modp::bivar {

using arith::i64;

// The gcd of the columns 0..d of F (rows 0..len, row width dx + 1) read as polynomials in the
// row variable, into G (len + 1 words); its degree. A single non-zero column is returned as it
// is, several give the monic gcd, and no non-zero coefficient at all gives -1 with G zero.
// W: len + 1 words.
int Content(const i64* F, i64* G, int d, int dx, int len, i64 p, i64* W);

// Block i times R_i[m] / F_i[0][m], m the top non-zero index of its row 0, on rows 0..ny,
// printing what it does.
void scalefactors(i64* F, const i64* R, int n, i64 a, i64 dfx, i64 ny, i64 p);

// 0 when A equals the product of the n factors (rows in powers of y - alpha, converted) on rows
// 0..dy and columns 0..dx, 1 otherwise. Changes nothing, prints nothing.
int ComparePolyFactorsBivar(const i64* A, const i64* F, int dx, int dy, int n, i64 alpha, i64 p);

}  // namespace modp::bivar
