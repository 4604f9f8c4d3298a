/* Multipoint evaluation in libgcd8 and libvsolve4. Include a library header instead. */

#include "modp/detail/api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Y[i] = A(X[i]) for i = 0..n-1 (X, Y: n words), each by poleval64s; points may be any 64-bit value. */
MODP_API(void, polmultieval64s, (const int64_t *A, int d, const int64_t *X, int64_t *Y, int n, int64_t p));

#ifdef __cplusplus
}
#endif
