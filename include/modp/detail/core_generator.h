/* Arithmetic core of libhensel2, libpolybivar1, libgcd8 and libvsolve4: inverses, powers, the
 * generator and its globals, small integer helpers, vector fill. Include a library header instead. */

#include "modp/detail/api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Generator state: both 0 when the library is loaded, so rand64s returns 0 until they are set.
 * polroots64s sets seed = 1, mult = 6364136223846793003 before each splitting. Not thread-safe. */
MODP_DATA(uint64_t, seed);
MODP_DATA(uint64_t, mult);

/* The inverse of a mod p in [0, p), or 0 when gcd(a, p) != 1 (a = 0 gives 0). a >= 0; a >= p is
 * accepted. p = 0 gives 1 for a = 1 and 0 otherwise. */
MODP_API(int64_t, modinv64s, (int64_t a, int64_t p));
/* a^n mod p by square-and-multiply. n = 0 gives 1; a negative a gets p added once; n = 1 gives
 * that a; a negative n gives 1. */
MODP_API(int64_t, powmod64s, (int64_t a, int64_t n, int64_t p));
MODP_API(int, min32s, (int a, int b));
MODP_API(int, max32s, (int a, int b));
/* A pseudo-random value in [0, n), n > 0 (n = 0 stops on the divide fault). Two steps of the
 * multiplicative generator seed = seed*mult mod 2^64 per call. */
MODP_API(int64_t, rand64s, (int64_t n));
/* dst[i] = x for 0 <= i < n. Note the order: value first. */
MODP_API(void, vecfill64s, (int64_t x, int64_t *dst, int n));

#ifdef __cplusplus
}
#endif
