// Newton interpolation at a fixed set of points with precomputed inverses, and Horner evaluation
// with a caller's reciprocal of p.
#pragma once

#include <cstdint>

#include "modp/types.h"

namespace modp::det {

// inv[k] = 1 / prod_(j<k) (X_k - X_j) for k = 1 ... n-1; inv[0] is not written. Equal points
// print "x coordinates must be distinct" and end the process with status 1.
void NewtonInverses(const int64_t* X, int64_t n, int64_t* inv, int64_t p);

// The coefficients c[0 .. n-1] of the polynomial of degree < n through (X_k, y_k), k < n, with
// inv the table of NewtonInverses for those points. Returns the degree, -1 for the zero
// polynomial (and for n <= 0, where nothing is written). Equal points among the first n print
// "x coordinates must be distinct" and end the process with status 1.
int64_t NewtonInterp4(const int64_t* X, const int64_t* y, const int64_t* inv, int64_t n, int64_t* c,
                      int64_t p);

// c(x) mod p for c of degree d, with R = recip1(p); 0 for d < 0, c_0 as it stands for d = 0.
int64_t poleval(const int64_t* c, int64_t d, int64_t x, int64_t p, const reciprocal64& R);

}  // namespace modp::det
