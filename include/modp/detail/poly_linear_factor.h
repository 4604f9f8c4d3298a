/* Multiplication and division by x + a, x - a in libhensel2, libpolybivar1 and libvsolve4.
 * Include a library header instead. */

#include "modp/detail/api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A = (x + a)*A in place, a a residue, R = recip1(p); A needs d + 2 words and then has degree
 * d + 1. For d < 0 only A[0] = 0 is written. */
MODP_API(void, polmul164s, (int64_t *A, int d, int64_t a, int64_t p, reciprocal64 R));
/* Synthetic division by x - a (a a residue, R = recip1(p), d >= 0): Q[0..d-1] = quotient (Q needs
 * d + 1 words, may be A); returns the remainder A(a). */
MODP_API(int64_t, poldiv164s, (const int64_t *A, int d, int64_t a, int64_t *Q, int64_t p, reciprocal64 R));

#ifdef __cplusplus
}
#endif
