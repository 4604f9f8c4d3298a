/* In libhensel2, libpolybivar1 and libgcd8. Include a library header instead. */

#include "modp/detail/api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* a^n mod p with every product reduced by R = recip1(p). For a in [0, p) and n >= 0 every
 * library gives the same value. libhensel2 and libpolybivar1 follow powmod64s outside that
 * domain (a negative a gets p added once, n = 1 gives that a, a negative n gives 1); libgcd8 returns
 * a negative a unchanged for n = 1 and, for a negative n, a when n is odd and 1 when n is even;
 * for n >= 2 a negative a in (-p, 0) gives (a + p)^n mod p in every library. */
MODP_API(int64_t, powmodP64s, (int64_t a, int64_t n, int64_t p, reciprocal64 R));

#ifdef __cplusplus
}
#endif
