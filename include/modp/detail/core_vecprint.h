/* In libhensel2, libpolybivar1, libdetinterp4 (ending "]") and libgcd8, libvsolve4
 * (ending "];" and a newline). Include a library header instead. */

#include "modp/detail/api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Prints "[", the n elements with "%lld" separated by ", ", then the library's ending.
 * n <= 0 prints "[" and the ending. */
MODP_API(void, vecprint64s, (const int64_t *A, int n));

#ifdef __cplusplus
}
#endif
