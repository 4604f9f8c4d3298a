/* Dense polynomials in libgcd8 only. Include a library header instead. */

#include "modp/detail/api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* 1 when A[i] = B[i] for every 0 <= i <= d (also for d < 0), else 0. */
MODP_API(int, polequal64s, (const int64_t *A, const int64_t *B, int d));
/* A[0..d-1] = rand64s(p) in increasing order and A[d] = 1 (d + 1 words, d >= 0); reads and
 * advances the generator globals seed and mult. */
MODP_API(void, polrand64s, (int64_t *A, int d, int64_t p));
/* B(x) = A(x + a) (B: d + 1 words, distinct from A), a a residue; nothing for d < 0. */
MODP_API(void, poltranslate64s, (const int64_t *A, int d, int64_t a, int64_t *B, int64_t p));

#ifdef __cplusplus
}
#endif
