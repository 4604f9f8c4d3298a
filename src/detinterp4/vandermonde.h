// Vandermonde determinants over Z_p, two ways: Gaussian elimination on the matrix whose row r is
// (1, z_r, z_r^2, ..., z_r^(n-1)), whose determinant is prod_{r<s} (z_s - z_r), and the closed
// form prod_{r<s} (z_r - z_s) read straight from a host LIST or ARRAY of nodes. The two differ by
// the sign (-1)^(n(n-1)/2): they agree when n mod 4 is 0 or 1.
//
// The routines whose names end in 2 take their n nodes from 2n values v_0 ... v_(2n-1): with
// m = floor(n/2), the nodes are v_0 ... v_(m-1) followed by v_(n+m) ... v_(2n-1).
#pragma once

#include <cstdint>

#include "gcd8/hostobj/layout.h"

namespace modp::det {

// Prints "hi", fills M (n*n words) with the Vandermonde matrix of z_0 ... z_(n-1) (residues) and
// returns its determinant; M is left as det64s leaves it. n <= 0 gives 1.
int64_t VandermondeMatrix1(int64_t* M, int n, const int64_t* z, int64_t p);

// The same for the split node set of v (2n residues), without printing.
int64_t VandermondeMatrix2(int64_t* M, int n, const int64_t* v, int64_t p);

// prod_{r<s} (z_r - z_s) over the first n values of x: the elements of a LIST (immediate
// integers, reduced into [0, p)) or, for any other object, the elements of an ARRAY (residues,
// used as they stand). n < 2 gives 1.
int64_t bbVandermondeMatrixCheat1(host::Word x, int n, int64_t p);

// The same product over the split node set of the first 2n values of x.
int64_t bbVandermondeMatrixCheat2(host::Word x, int n, int64_t p);

// Prints "A<i> = <low 32 bits of word i, signed>" for i = 0 ... n-1 of the block addressed by
// word 1 of x (a LIST's SEQ, header first, or an ARRAY's elements). Any other x prints
// "x must be a list or array" and ends the process with status 1.
void test(host::Word x, int n);

}  // namespace modp::det
