/* Host-object accessors in libgcd8. Include a library header instead. */

#include "modp/detail/api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Big integers: a BIGPOS (type 2) or BIGNEG (type 1) holds its limb count n in the low 32 bits of
 * word 1 and its magnitude in words 3..3+n-1, 64-bit limbs, least significant first.
 * The limb count n of a BIGPOS/BIGNEG. */
MODP_API(int, GMPsize, (modp_ref big));
/* The address of the first limb (word 3) of a BIGPOS/BIGNEG. */
MODP_API(const uint64_t *, GMPint, (modp_ref big));

#ifdef __cplusplus
}
#endif
