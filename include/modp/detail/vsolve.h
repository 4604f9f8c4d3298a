/* The Vandermonde solver of libvsolve4 and its scalar helpers. Include modp/libvsolve4.h instead. */

#include "modp/detail/api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Solves sum_{j<n} c_j v_j^(i+k) = b_i, i = 0..n-1, for c, through the master polynomial
 * M = prod (z - v_j): c_j = v_j^(-k) (sum_i Q_j[i] b_i) / Q_j(v_j), Q_j = M / (z - v_j).
 * v, b: n residues each, read only. c: n words, output. M: n + 1 words, receives M (monic of
 * degree n; n = 0 writes M[0] = 1 only). Q: n + 1 words of scratch. k >= 0; a negative k counts
 * as 0, and a zero node gives c_j = 0 when k > 0. When a node equals another one, prints
 * "roots are not distinct" and a newline and returns (no exit): c_0 .. c_(j-1) are solved for
 * the first such node j, the rest of c is not written, M holds the master polynomial. */
MODP_API(void, VandermondeSolve64s, (const int64_t *v, const int64_t *b, int n, int64_t *c, int64_t *M,
                                     int64_t *Q, int k, int64_t p));

/* (a + b) mod p, (a - b) mod p, 0 or p - a, and (a b) mod p, for residues, as add64s, sub64s,
 * neg64s and mul64s (the last by one hardware division: the high word of a b must be below p). */
MODP_API(int64_t, VSadd64s, (int64_t a, int64_t b, int64_t p));
MODP_API(int64_t, VSsub64s, (int64_t a, int64_t b, int64_t p));
MODP_API(int64_t, VSneg64s, (int64_t a, int64_t p));
MODP_API(uint64_t, VSmul64s, (uint64_t a, uint64_t b, uint64_t p));

#ifdef __cplusplus
}
#endif
