/* GCDs over an algebraic extension, in libhensel2 and libpolybivar1 only. Include a library
 * header instead.
 *
 * K = Z_p[z]/(M) for a monic M of degree f >= 1 (f + 1 words, M[f] = 1), not necessarily
 * irreducible. An element of K is f words, the coefficient of z^j at word j, each a residue,
 * of degree below f. A polynomial of degree d over K is (d + 1)*f words, coefficient i starting
 * at word i*f; the routines in z-coordinates take beside it an int array of d + 1 z-degrees, the
 * exact degree of each coefficient (-1 for a zero coefficient). Words of a coefficient above its
 * z-degree are never read, and what the routines leave there is unspecified. Matrices are
 * row-major arrays of int64. The tower basis of generators alpha_0..alpha_{n-1} of degrees
 * m_0..m_{n-1} (f = m_0*...*m_{n-1}) is the f monomials alpha_0^e_0*...*alpha_{n-1}^e_{n-1},
 * 0 <= e_j < m_j, numbered k = e_{n-1} + m_{n-1}*(e_{n-2} + m_{n-2}*(... + m_1*e_0)): the last
 * generator varies fastest.
 *
 * When a leading coefficient met by the algorithm is a zero divisor of K (M reducible), the
 * routines stop and return the factor gcd(lc, M) of M, monic, in G (f + 1 words); it divides both
 * M and that leading coefficient. The operands are then left part-way through the computation.
 * Scratch is taken with malloc and released before every return; an allocation that fails prints
 * "out of memory" and a newline and exits with status 1. */
#include "modp/detail/api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Fills Phi (f*f words) with the change of basis from tower coordinates to z-coordinates:
 * column k of Phi is monomial k of the tower basis as an element of K, so that Phi*v converts a
 * tower coordinate vector v. T is n rows of f words, row j the image of alpha_j in K; m holds the
 * n degrees, whose product must be f. W (2f words) is scratch. Prints
 * "phi time=%.3fs  trans=%.3fs\n" with the seconds of processor time spent on the products and on
 * the transposition. Nothing is written to Phi for f <= 0. */
MODP_API(void, phimapping, (const int64_t *M, int f, const int64_t *T, int n, const int *m, int64_t *Phi,
                           int64_t *W, int64_t p));

/* The monic gcd over K of A (degree dA) and B (degree dB), both in tower coordinates: each
 * coefficient is converted by Phi to z-coordinates, the gcd is taken as by alggcd64s, and the
 * coefficients 0..r of the gcd are converted back by PhiInv, which must be the inverse of Phi
 * mod p. Returns the degree r of the gcd, then in A (full f-word coefficients, tower
 * coordinates); B is left holding the gcd in z-coordinates, the words of each coefficient above
 * its z-degree unspecified. A and B each need room for max(dA, dB) + 1 coefficients. On a zero
 * divisor returns -g, G holding the monic factor of M of degree g, and A and B are left in
 * z-coordinates. A and B both zero, or a zero leading coefficient of A or B (found when that
 * operand is made monic), prints "inputs must be non-zero" and a newline and exits with
 * status 1. */
MODP_API(int, alggcdphi64s, (int64_t *A, int dA, int64_t *B, int dB, const int64_t *M, int f,
                            const int64_t *Phi, const int64_t *PhiInv, int64_t *G, int64_t p));

/* The monic gcd over K of A (degree dA, z-degrees dAz) and B (degree dB, z-degrees dBz) in
 * z-coordinates, by the Euclidean algorithm with monic remainders. Returns the degree r of the
 * gcd, which is then in both A and B with its z-degrees in dAz and dBz (a monic gcd: coefficient
 * r is 1, of z-degree 0): it is copied into the operand that became zero, so each operand and
 * each z-degree array needs room for max(dA, dB) + 1 coefficients (a zero B receives the monic
 * A). On a zero divisor returns -g < 0, G holding the monic factor of M of degree g. G needs
 * f + 1 words. A and B both zero, or a leading coefficient whose z-degree is -1, prints
 * "inputs must be non-zero" and a newline and exits with status 1. */
MODP_API(int, alggcd64s, (int64_t *A, int dA, int *dAz, int64_t *B, int dB, int *dBz, const int64_t *M,
                         int f, int64_t *G, int64_t p));

/* A = A / lc(A) over K in place (A of degree dA >= 0 with z-degrees dAz): every lower
 * coefficient is multiplied by lc(A)^(-1) and its z-degree updated, and the leading coefficient
 * becomes 1 (z-degree 0). Returns 0. When lc(A) is not a unit of K, returns the degree g > 0 of
 * gcd(lc(A), M), left monic in G (f + 1 words), with A and dAz unchanged. S (f + 1 words), T1
 * (2f + 2) and W (3f + 3) are scratch. A leading coefficient of z-degree -1, or dA < 0, prints
 * "inputs must be non-zero" and a newline and exits with status 1. */
MODP_API(int, monic, (int64_t *A, int dA, int *dAz, const int64_t *M, int f, int64_t *G, int64_t *S,
                     int64_t *T1, int64_t *W, int64_t p));

/* out[i] = the sum of Mat[i*n + j]*v[j] over j < n, mod p, for i = 0..n-1 (the n x n matrix Mat
 * times v). out (n words) must not overlap v; nothing for n <= 0. */
MODP_API(void, matrixvecmul64s, (const int64_t *Mat, const int64_t *v, int n, int64_t *out, int64_t p));

/* Transposes the n x n matrix Mat in place; nothing for n <= 0. */
MODP_API(void, transpose, (int64_t *Mat, int n));

/* Prints each of the rows (row i at Mat[i*cols]) as "[%lld" for its first entry, ",%lld" for
 * each further one and "]" with a newline: [1,2,3] and [4,5,6] for a 2 x 3 matrix. With
 * cols <= 1 only the first entry of each row is printed (with cols <= 0 every row is Mat[0]). */
MODP_API(void, printmatrix, (const int64_t *Mat, int rows, int cols));

#ifdef __cplusplus
}
#endif
