/* Host-object accessors in libgcd8, libevalgp1 and libdetinterp4. Include a library header instead.
 *
 * Host objects are read in place and never changed. A reference (modp_ref) is one 64-bit word:
 * with its low bit 1 an immediate integer v held as 2v + 1, with its low bit 0 the address of an
 * object. Word 0 of an object is its header: bits 0..31 the length in words (header included),
 * bits 32..37 the type id (1 BIGNEG, 2 BIGPOS, 8 and 10 NAME, 14 PROD, 16 SUM, 17 POLY, 31 SEQ,
 * 32 LIST, 40 ARRAY). None of the accessors checks its argument: each needs the address of an
 * object (not an immediate). */

#include "modp/detail/api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The type id of an object: (header >> 32) AND 63. */
MODP_API(int, ID, (modp_ref obj));
/* The length of an object in words, header included: header bits 0..31. */
MODP_API(int, LENGTH, (modp_ref obj));

#ifdef __cplusplus
}
#endif
