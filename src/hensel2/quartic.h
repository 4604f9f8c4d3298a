// The quartic-cost Hensel lifting driver: the product of the factors held in bivariate partial
// products whose rows are multiplied as polynomials in x.
#pragma once

#include "modarith/residue.h"

namespace modp::hensel {

using arith::i64;

// F_j with prod_j F_j = A and F_j(x, alpha) = r_j, rows in powers of y - alpha, blocks of
// (dx + 1)(dy + 1) words; 0, or -1 (with its message) for n < 2 and for images that are not
// coprime. work is handed to the routines called: the largest of the shift in y (32(dy + 1)),
// MultiEEA (d + 5 + 4nd), generateGcdexS (4n(d + 1)) and Dionvar with a right-hand side of degree
// dx (2(d + dx + 2nd + 4)).
int HenselLiftQuartic(const i64* A, int dx, int dy, const i64* images, int n, int d, i64* factors, i64 alpha,
                      i64* work, i64 p);

}  // namespace modp::hensel
