/* Arithmetic core found only in libhensel2 and libpolybivar1. Include a library header instead. */

#include "modp/detail/api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The residue of any a in [0, p), p >= 2. */
MODP_API(int64_t, mod64s, (int64_t a, int64_t p));
/* The least k >= 0 with 2^k >= n (0 for n <= 1). */
MODP_API(int64_t, log2N, (int64_t n));
/* n/2 rounded up, except that 1 gives 0 (0 gives 0, 3 gives 2). */
MODP_API(int64_t, ceil2, (int64_t n));
/* A new uninitialised array of count ints, freed by the caller with free(); prints
 * "out of memory" and exits with status 1 when it cannot be allocated. */
MODP_API(int *, arrayint, (int64_t count));
/* dst[i] = src[i] for i = 0, 1, ..., n-1 in increasing order (source first, destination last). */
MODP_API(void, veccopy64s, (const int64_t *src, int n, int64_t *dst));
/* Prints "[a0, a1, ...];" and a newline, elements with "%d". */
MODP_API(void, vecprint32s, (const int *A, int n));
/* (a*b + c) mod p with R = recip1(p); b < p, c in [0, p), p < 2^63. No division. */
MODP_API(int64_t, muladd64s, (uint64_t a, uint64_t b, int64_t c, int64_t p, reciprocal64 R));

#ifdef __cplusplus
}
#endif
