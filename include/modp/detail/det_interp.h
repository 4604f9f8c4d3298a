/* Newton interpolation and the Toeplitz-determinant black box (libdetinterp4). Include
 * modp/libdetinterp4.h instead.
 *
 * Points X_0, X_1, ... are distinct residues in [0, p); the same points serve both variables of
 * a bivariate polynomial. A value grid of f(x, y), x-degree <= N and y-degree <= M, is
 * (N+1)(M+1) words with f(X_i, X_j) at index i + j(N+1); the dense bivariate layout holds the
 * coefficient of x^i y^j at the same index. Nothing checks p or array sizes. */

#include "modp/detail/api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The Newton inverse table of the n points X: inv[k] = 1 / prod_(j<k) (X_k - X_j) for
 * k = 1 ... n-1 (inv has n words; inv[0] is not written). n <= 1 does nothing. Two equal points
 * print "x coordinates must be distinct" and a newline and end the process with exit(1). */
MODP_API(void, NewtonInverses, (const int64_t *X, int64_t n, int64_t *inv, int64_t p));

/* Interpolates the n values y at the first n points X, with inv the NewtonInverses table of a
 * point set beginning with those points (a table for other points gives a wrong result, without
 * message). c (n words, not overlapping y) receives the coefficients, lowest degree first, zero
 * above the degree. Returns the degree, or -1 when every value is 0 and for n <= 0 (nothing
 * written). Two equal points among the first n print "x coordinates must be distinct" and a
 * newline and end the process with exit(1). No inversion. */
MODP_API(int64_t, NewtonInterp4, (const int64_t *X, const int64_t *y, const int64_t *inv, int64_t n,
                                  int64_t *c, int64_t p));

/* c(x) mod p for the polynomial c of degree d (d + 1 residues), x a residue, R = recip1(p).
 * d < 0 gives 0; d = 0 gives c[0] as it stands. No division. */
MODP_API(int64_t, poleval, (const int64_t *c, int64_t d, int64_t x, int64_t p, reciprocal64 R));

/* The black box on a grid. f(x, y) is the determinant of the symmetric Toeplitz matrix of
 * t_0 ... t_(n-1) (n words, read only) in which t_(ia-1) is replaced by x and then t_(ib-1) by y
 * (1 <= ia, ib <= n; y wins when ia = ib). Writes V[i + j(N+1)] = f(X_i, X_j) for i <= N, j <= M
 * (X has max(N, M) + 1 points, V (N+1)(M+1) words) and returns count + (N+1)(M+1), the running
 * number of evaluations; count unchanged when N < 0 or M < 0. Each evaluation is
 * detBareissSymmetric of order n. Allocates n words: "out of memory" and exit(1) when that
 * fails, as detBareissSymmetric may. */
MODP_API(int64_t, callBB, (const int64_t *t, int n, int ia, int ib, int64_t N, int64_t M, const int64_t *X,
                           int64_t *V, int64_t p, int64_t count));

/* Replaces the value grid V ((N+1)(M+1) words, f(X_i, X_j) at i + j(N+1)) by the coefficients of
 * the f of x-degree <= N and y-degree <= M through it, that of x^i y^j at i + j(N+1): first along
 * y in each column, then along x in each row. X has K + 1 >= max(N, M) + 1 distinct points and
 * inv is their NewtonInverses table. The two leading pointer-sized arguments are ignored (any
 * value, NULL included). Nothing is done when N < 0 or M < 0. Allocates O(K + M) words:
 * "out of memory" and exit(1) when that fails; equal points among the first max(N, M) + 1 stop as
 * in NewtonInterp4. */
MODP_API(void, interp2var2, (void *ignored0, void *ignored1, int64_t N, int64_t M, int64_t K,
                             const int64_t *X, const int64_t *inv, int64_t *V, int64_t p));

#ifdef __cplusplus
}
#endif
