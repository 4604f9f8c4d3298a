/* Host-object accessors in libevalgp1 and libdetinterp4. Include a library header instead. */

#include "modp/detail/api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* 1 when obj (the address of an object) is a POLY (type 17), else 0. */
MODP_API(int, ISPOLY, (modp_ref obj));
/* The first i in 0..n-1 with P[i] == v (words compared, so objects by address), else n.
 * P is a plain array of n words, for example the elements of a SEQ (the address of its word 1). */
MODP_API(int, findindex, (modp_ref v, const modp_ref *P, int n));

#ifdef __cplusplus
}
#endif
