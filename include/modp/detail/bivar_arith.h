/* Dense bivariate polynomials: in libhensel2 and libpolybivar1. Include a library header instead.
 *
 * A dense bivariate polynomial with bounds (dx, dy) is (dx + 1)(dy + 1) residues, the coefficient
 * of x^i y^j at word j*(dx + 1) + i: row j is the polynomial in x multiplying y^j. Bounds need not
 * be sharp; a bound of -1 is the zero polynomial. */

#include "modp/detail/api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* C = A + B. dCx >= max(dAx, dBx); dCy is not used. Writes rows 0 .. max(dAy, dBy) of C (rows of
 * dCx + 1 words), in each only the words 0 .. the larger x-bound of the rows added (a row present in
 * one operand only is copied); every other word of C keeps its contents. Returns 0. */
MODP_API(int, poladdbivar64s, (const int64_t *A, const int64_t *B, int64_t *C, int dAx, int dAy, int dBx,
                               int dBy, int dCx, int dCy, int64_t p));

/* C = A*B with dCx = dAx + dBx, dCy = dAy + dBy; all (dCx + 1)(dCy + 1) words of C are written. p must
 * exceed n, where n = dCx for even dCx and dCx + 1 for odd dCx. W: scratch, partitioned in order as
 *   points             n + 1          (0, 1, p - 1, 2, p - 2, ..., n/2, p - n/2)
 *   matrix             (n + 1)^2      (the interpolation matrix of LagInterpSetup)
 *   values             (n + 1)(dCy + 1)  (the product at each point, a polynomial in y)
 *   evaluations        2(dCy + 1)     (the operands at the current points)
 *   gather             n + 1          (powers of a point, then one coefficient of y at every point)
 *   tail               dCy + 1 + max(2n + 6, (n + 1)(n + 2)/2 + 1)
 *                      (one region: LagInterpSetup's scratch while the matrix is built, then the
 *                      interpolated row in its first n + 1 words and the interpolation's scratch
 *                      after them)
 * in all (dCy + 1)(n + 4) + (n + 1)(n + 3) + max(2n + 6, (n + 1)(n + 2)/2 + 1) words; its contents
 * afterwards are unspecified (large products are formed without it). Returns 0. */
MODP_API(int, polmulbivar64s, (const int64_t *A, const int64_t *B, int64_t *C, int dAx, int dAy, int dBx,
                               int dBy, int dCx, int dCy, int64_t p, int64_t *W));

/* C = F[0]*F[1]*...*F[k-1] (k >= 1), F[i] with bounds (dX[i], dY[i]); dCx = sum dX[i], dCy = sum
 * dY[i]; all of C is written. W as for polmulbivar64s, with k(dCy + 1) words of evaluations in place
 * of 2(dCy + 1). Returns 0. */
MODP_API(int, polmulbivarN64s, (int64_t *const *F, int64_t *C, const int *dX, const int *dY, int dCx, int dCy,
                                int k, int64_t p, int64_t *W));

/* Prints P on standard output. dx = -1 or dy = -1: "0;" and a newline. Another negative bound: P[0]
 * with "%lld". Otherwise every non-zero term but the constant, from row dy down and in a row from
 * x^dx down, as "%lld*%s^%d*%s^%d+" (coefficient, xname, i, yname, j), then P[0] with "%lld", zero or
 * not, and no newline: (1, 2, 0, 3) with dx = dy = 1 prints 3*x^1*y^1+2*x^1*y^0+1. */
MODP_API(void, polprintbivar64s, (const int64_t *P, int dx, int dy, const char *xname, const char *yname));

#ifdef __cplusplus
}
#endif
