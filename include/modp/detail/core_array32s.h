/* In libgcd8 and libevalgp1. Include a library header instead. */

#include "modp/detail/api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A new uninitialised array of count ints, freed by the caller with free(); prints
 * "out of memory" and exits with status 1 when it cannot be allocated. */
MODP_API(int *, array32s, (int64_t count));

#ifdef __cplusplus
}
#endif
