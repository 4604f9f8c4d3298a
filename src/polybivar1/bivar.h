// Dense bivariate polynomials: (dx + 1)(dy + 1) residues, the coefficient of x^i y^j at
// j*(dx + 1) + i, so that row j is the polynomial in x multiplying y^j. Bounds need not be sharp;
// -1 in either direction is the zero polynomial.
#pragma once

#include "modarith/residue.h"

namespace modp::bivar {

using arith::i64;

// C = A + B on rows 0 .. max(dAy, dBy) and, in each, the columns up to the larger x-bound of the
// rows added; the rest of C is left as it was. Returns 0.
int poladdbivar64s(const i64* A, const i64* B, i64* C, int dAx, int dAy, int dBx, int dBy, int dCx, int dCy,
                   i64 p);

// C = A*B and C = F_0 * ... * F_{k-1} by evaluation at the symmetric points, univariate products
// in y and interpolation in x; dCx, dCy are the sums of the operands' bounds. All of C is
// written. Return 0.
int polmulbivar64s(const i64* A, const i64* B, i64* C, int dAx, int dAy, int dBx, int dBy, int dCx, int dCy,
                   i64 p, i64* W);
int polmulbivarN64s(const i64* const* F, i64* C, const int* dX, const int* dY, int dCx, int dCy, int k, i64 p,
                    i64* W);

// The non-zero terms as "c*x^i*y^j+" from the top row and column down, then the constant term.
void polprintbivar64s(const i64* P, int dx, int dy, const char* xname, const char* yname);

}  // namespace modp::bivar
