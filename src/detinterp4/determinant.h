// Determinants of dense matrices over Z_p by Gaussian elimination, and the two small helpers that
// go with them: a matrix allocator whose result the caller frees, and the modular inverse.
#pragma once

#include <cstdint>

#include "modarith/residue.h"

namespace modp::det {

// A new uninitialised n*n array from malloc, or null when malloc fails or n*n words cannot be
// represented as a byte count. No message: the caller tests the result.
int64_t* matrix64s(int n);

// The inverse of a mod p, 0 when there is none; inv64s(1, 0) = 1.
inline int64_t inv64s(int64_t a, int64_t p) { return arith::modinv64s(a, p); }

// det A mod p for the row-major n*n matrix A of residues; n <= 0 gives 1. A is overwritten: for a
// non-singular A it ends as the unit upper-triangular factor of the elimination with zeros below
// the diagonal; a singular A is left as reduced up to the column without a pivot. Above order 16
// it works with a 16 KiB area from malloc, released before it returns, and without it as
// det64s_unsigned does.
int64_t det64s(int64_t* A, int n, int64_t p);

// det64s without its work area: the same result and the same words left in A, by elimination in
// place, one pivot at a time within a panel and every delayed sum formed from residues in [0, p)
// (fewer columns per panel above 2^59). det64s takes it when malloc refuses the work area; the
// tests compare the two word for word.
int64_t det64s_unsigned(int64_t* A, int n, int64_t p);

}  // namespace modp::det
