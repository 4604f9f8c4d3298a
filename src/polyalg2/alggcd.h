// GCDs of univariate polynomials over an algebraic extension K = Z_p[z]/(M), M monic of degree
// f and not necessarily irreducible, and the change of basis from a tower of generators to the
// powers of a primitive element z.
//
// A polynomial of degree d over K is (d + 1)*f words, coefficient i (an element of K, see
// extension.h) starting at word i*f, with an int array of d + 1 z-degrees beside it. When a
// leading coefficient turns out to be a zero divisor of K, the routines stop and hand back the
// monic factor gcd(lc, M) of M, so that the caller can split the extension.
#pragma once

#include "modp/types.h"
#include "polyalg2/dense.h"

namespace modp::poly {

// A = A / lc(A) over K in place, the z-degrees updated; returns 0. When lc(A) is not a unit of K,
// returns the degree g > 0 of gcd(lc, M), left monic in G (f + 1 words), with A unchanged.
// S (f + 1 words), T1 (2f + 2) and W (3f + 3) are scratch. A zero leading coefficient (or
// dA < 0) prints "inputs must be non-zero" and exits with status 1.
int monic(i64* A, int dA, int* dAz, const i64* M, int f, i64* G, i64* S, i64* T1, i64* W, i64 p);

// The monic gcd of A and B over K, in z-coordinates, left in both A and B (each with room for
// max(dA, dB) + 1 coefficients and z-degrees); returns its degree, or -g when a leading
// coefficient met on the way is a zero divisor, G then holding the monic factor of M of degree g.
int alggcd64s(i64* A, int dA, int* dAz, i64* B, int dB, int* dBz, const i64* M, int f, i64* G, i64 p);

// alggcd64s on inputs in tower coordinates: Phi converts each coefficient to z-coordinates and
// PhiInv (its inverse) converts the gcd, left in A with full f-word coefficients, back.
int alggcdphi64s(i64* A, int dA, i64* B, int dB, const i64* M, int f, const i64* Phi, const i64* PhiInv,
                 i64* G, i64 p);

// Phi (f x f) = the matrix whose column k is monomial k of the tower basis in z-coordinates, from
// the images T (n rows of f words) of the n generators of degrees m[0..n-1]; prints the time of
// the products and of the transposition.
void phimapping(const i64* M, int f, const i64* T, int n, const int* m, i64* Phi, i64* W, i64 p);

// out[i] = the dot product of row i of the n x n matrix Mat with v, mod p.
void matrixvecmul64s(const i64* Mat, const i64* v, int n, i64* out, i64 p);
// Transposes the n x n matrix in place.
void transpose(i64* Mat, int n);
// Each row as "[a,b,...]" and a newline.
void printmatrix(const i64* Mat, int rows, int cols);

}  // namespace modp::poly
