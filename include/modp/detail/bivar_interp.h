/* Lagrange interpolation and the dot-product kernels: in libhensel2 and libpolybivar1.
 * Include a library header instead. */

#include "modp/detail/api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The interpolation matrix for the n + 1 distinct points x[0..n] (n >= 0), which must have
 * x[0] = 0, into M. Odd n: (n + 1)^2 words, M[j*(n + 1) + i] = [z^j] L_i, L_i the Lagrange basis
 * polynomial of point i. Even n = 2m, which needs x[2k] = p - x[2k-1] for k = 1..m (the symmetric
 * points 0, 1, p - 1, 2, p - 2, ...): the compressed form of 1 + 2m(m + 1) words, [z^0] L_0, then m
 * rows of m + 1 words for the even powers z^2 .. z^2m ((L_0, L_1, L_3, ..., L_{2m-1}) at that
 * power), then m such rows for z^1 .. z^(2m-1); M must still hold (n + 1)^2 words while it is built.
 * W: scratch of max(2n + 6, (n + 1)(n + 2)/2 + 1) words. Equal points give a wrong matrix
 * silently; nothing is checked. */
MODP_API(void, LagInterpSetup, (int64_t *M, const int64_t *x, int n, int64_t *W, int64_t p));

/* c[0..n] (n + 1 words) = the coefficients of the polynomial of degree <= n taking the values
 * y[0..n] at the points M was built for, with the same n and p. W: n/2 + 1 words of scratch. Adds 1
 * to *counter when n is even (nothing else reads it); odd n leaves it alone. */
MODP_API(void, LagInterpEval, (const int64_t *M, const int64_t *y, int64_t *c, int n, int64_t *W, int64_t p,
                               int64_t *counter));

/* a[0]*b[0] + ... + a[n]*b[n] mod p: n + 1 terms (n is the last index; n < 0 gives 0), residues.
 * Exact for p < 2^50 and up to 2^28 terms: the 128-bit sum is reduced once, at the end. */
MODP_API(int64_t, DotProduct, (const int64_t *a, const int64_t *b, int n, int64_t p));
/* The same for every p < 2^63 and any number of terms. */
MODP_API(int64_t, DotProductP, (const int64_t *a, const int64_t *b, int n, int64_t p));

#ifdef __cplusplus
}
#endif
