/* The six library headers in one C translation unit (C11, -pedantic -Werror), as a host that
 * loads all six with dlopen includes them: no prototypes, one function-pointer type per export and
 * library. libgcd8 and libevalgp1 export eval64s with different arguments; each header's type is
 * its own. */
#include "modp/libdetinterp4.h"
#include "modp/libevalgp1.h"
#include "modp/libgcd8.h"
#include "modp/libhensel2.h"
#include "modp/libpolybivar1.h"
#include "modp/libvsolve4.h"

int modp_c_all_headers(void);

int modp_c_all_headers(void) {
    int ok = 1;
    ok &= _Generic((modp_gcd8_eval64s_fn)0, modp_evalgp1_eval64s_fn : 0, default : 1);
    ok &= _Generic((modp_evalgp1_eval64s_fn)0, int64_t(*)(modp_ref, modp_ref, modp_ref, int64_t) : 1,
                   default : 0);
    ok &= _Generic((modp_gcd8_eval64s_fn)0, int64_t(*)(modp_ref, modp_ref, modp_ref, modp_ref, int64_t) : 1,
                   default : 0);
    /* A routine that several libraries carry has the same type in each. */
    ok &= _Generic((modp_hensel2_polmul64s_fn)0, modp_gcd8_polmul64s_fn : 1, default : 0);
    ok &= _Generic((modp_vsolve4_polroots64s_fn)0, modp_gcd8_polroots64s_fn : 1, default : 0);
    ok &= _Generic((modp_detinterp4_add64s_fn)0, modp_evalgp1_add64s_fn : 1, default : 0);
    ok &= sizeof(seed) == 8 && sizeof(CNTR) == 8;
    return ok;
}
