/* Compiled once per library header, as C11 with -pedantic -Werror, as a program that links that
 * one library (MODP_LINK_<L> defined): the header must stand alone in a C translation unit and
 * give both the prototype and the export's function-pointer type, which must agree. The function
 * reports the record layouts that callers rely on. */
#include MODP_HEADER

#include <stddef.h>

int MODP_CHECK_FN(void);

int MODP_CHECK_FN(void) {
    int ok = 1;
    ok &= sizeof(reciprocal64) == 32 && offsetof(reciprocal64, shift) == 0 &&
          offsetof(reciprocal64, inverse) == 8 && offsetof(reciprocal64, norm) == 16 &&
          offsetof(reciprocal64, norm_copy) == 24;
    ok &= sizeof(reciprocal128) == 32 && offsetof(reciprocal128, shift) == 0 &&
          offsetof(reciprocal128, inverse) == 8 && offsetof(reciprocal128, norm_lo) == 16 &&
          offsetof(reciprocal128, norm_hi) == 24;
    ok &= sizeof(modp_uint128) == 16 && sizeof(modp_ref) == 8;
    /* A declaration every library has, taken by address so that it is really seen, and of the
     * type the header names for dlsym. */
    ok &= _Generic(&add64s, MODP_ADD64S_FN : 1, default : 0);
    ok &= _Generic(&recip1, MODP_RECIP1_FN : 1, default : 0);
    return ok;
}
