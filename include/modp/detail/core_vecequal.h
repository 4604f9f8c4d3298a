/* In libgcd8 only. Include a library header instead. */

#include "modp/detail/api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* 1 when A[i] = B[i] for 0 <= i < n (also for n <= 0), else 0. */
MODP_API(int, vecequal64s, (const int64_t *A, const int64_t *B, int n));

#ifdef __cplusplus
}
#endif
