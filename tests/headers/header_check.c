/* Compiled once per library header, as C11 with -pedantic -Werror: the header must stand alone
 * in a C translation unit. The function reports the record layouts that callers rely on. */
#include MODP_HEADER

#include <stddef.h>

int MODP_CHECK_FN(void);

int MODP_CHECK_FN(void) {
    int ok = 1;
    ok &= sizeof(reciprocal64) == 32 && offsetof(reciprocal64, shift) == 0 && offsetof(reciprocal64, inverse) == 8 &&
          offsetof(reciprocal64, norm) == 16 && offsetof(reciprocal64, norm_copy) == 24;
    ok &= sizeof(reciprocal128) == 32 && offsetof(reciprocal128, shift) == 0 &&
          offsetof(reciprocal128, inverse) == 8 && offsetof(reciprocal128, norm_lo) == 16 &&
          offsetof(reciprocal128, norm_hi) == 24;
    ok &= sizeof(modp_uint128) == 16;
    /* A declaration every library has, taken by address so that it is really seen. */
    ok &= sizeof(&add64s) == sizeof(void (*)(void));
    return ok;
}
