/* Dense univariate polynomials in libhensel2, libpolybivar1, libgcd8 and libvsolve4.
 * Include a library header instead.
 *
 * A polynomial of degree d is the array c[0..d] of residues in [0, p), lowest degree first; the
 * zero polynomial has degree -1. Degrees are passed beside the arrays, and a degree returned is
 * exact where cancellation can occur (-1 for zero). Output arrays need one entry more than the
 * largest degree the result can reach; entries beyond the result are left as they were. Inputs
 * are assumed normalised (c[d] != 0) and reduced; nothing is checked unless stated. */

#include "modp/detail/api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* B[i] = A[i] for i = 0..d in increasing order (B: d + 1 words); nothing for d < 0. B may be A
 * or lie below A; a B overlapping A from above repeats A's leading values. */
MODP_API(void, polcopy64s, (const int64_t *A, int d, int64_t *B));
/* Prints "0;" and a newline for d < 0; otherwise each non-zero A[i], i = d down to 1, as
 * "%lld*x^%d+" (coefficient, then i), then A[0] as "%lld;" and a newline. */
MODP_API(void, polprint64s, (const int64_t *A, int d));
/* A(x) mod p by Horner's rule; 0 for d < 0, A[0] as stored for d = 0. In libhensel2 and
 * libpolybivar1 x must be a residue; in libgcd8 and libvsolve4 x may be any 64-bit value. */
MODP_API(int64_t, poleval64s, (const int64_t *A, int d, int64_t x, int64_t p));
/* C = A + B (C: max(dA, dB) + 1 words); C may be A or B. Returns the degree of C: exact when
 * dA = dB, else the larger degree. */
MODP_API(int, poladd64s, (const int64_t *A, const int64_t *B, int64_t *C, int dA, int dB, int64_t p));
/* C = A - B, as poladd64s. */
MODP_API(int, polsub64s, (const int64_t *A, const int64_t *B, int64_t *C, int dA, int dB, int64_t p));
/* A = A / lc(A) in place (d + 1 words); nothing for d < 0 or A[d] = 1. A[d] must be invertible. */
MODP_API(void, monic64s, (int64_t *A, int d, int64_t p));

/* C = A*B (C: dA + dB + 1 words); returns the degree of C, or -1 with C untouched when dA < 0 or
 * dB < 0. C may be A or B (written from the top down). */
MODP_API(int, polmul64s, (const int64_t *A, const int64_t *B, int64_t *C, int dA, int dB, int64_t p));
/* C = A*A (C: 2d + 1 words); returns the degree of C, -1 (C untouched) for d < 0. C may be A. */
MODP_API(int, polsqr64s, (const int64_t *A, int64_t *C, int d, int64_t p));

/* Divides A (dA + 1 words) by B in place: for dA >= dB the remainder is left in A[0..dB-1] and
 * the quotient in A[dB..dA] (coefficient k in A[dB + k]); returns the degree of the remainder.
 * For dA < dB returns dA with A untouched. dB < 0 prints "division by zero" and a newline and
 * exits with status 1. A zero B[dB] is not detected (the quotient becomes 0). */
MODP_API(int, poldiv64s, (int64_t *A, const int64_t *B, int dA, int dB, int64_t p));
/* A = A - (a*x + b)*B in place, a and b residues; A needs max(dA, dB + 1) + 1 words (entries
 * dA+1..dB+1 are cleared first when dB >= dA). Returns the new degree of A, exact; dA for dB < 0. */
MODP_API(int, polsubmul, (int64_t *A, const int64_t *B, int64_t a, int64_t b, int dA, int dB, int64_t p));
/* As polsubmul, with R = recip1(p); when the result equals dA (and dB >= 0) it also prints
 * "polsubmul failure: dAin=%d dAout=%d\n" with the result in both places, and returns it. */
MODP_API(int, polsubmulP, (int64_t *A, const int64_t *B, int64_t a, int64_t b, int dA, int dB, int64_t p,
                           reciprocal64 R));

/* The monic gcd of A and B is left in A (A, B: max(dA, dB) + 1 words, both destroyed); returns
 * its degree. dB < 0, or dA < 0, prints "division by zero" and a newline and exits with status 1.
 * Prints "failure" (no exit) when a leading coefficient has no inverse. */
MODP_API(int, polgcd64s, (int64_t *A, int64_t *B, int dA, int dB, int64_t p));

#ifdef __cplusplus
}
#endif
