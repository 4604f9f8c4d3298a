/* In libhensel2, libpolybivar1, libgcd8, libdetinterp4 and libevalgp1. Include a library header instead. */

#include "modp/detail/api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A new uninitialised array of count int64 words, freed by the caller with free(); prints
 * "out of memory" and exits with status 1 when it cannot be allocated. */
MODP_API(int64_t *, array, (int64_t count));

#ifdef __cplusplus
}
#endif
