/* Opens the declarations of one library: included by modp/lib<L>.h after it has set MODP_LIB to L
 * and MODP_LIB_LINKED to 1 when the program links L directly (MODP_LINK_<L>), else 0. No include
 * guard: every library header opens its own. See modp/detail/api.h. */
#include "modp/detail/api.h"

#undef MODP_API
#undef MODP_DATA
#if MODP_LIB_LINKED
#define MODP_API MODP_API_TYPE_AND_PROTOTYPE
#else
#define MODP_API MODP_API_TYPE
#endif
#define MODP_DATA MODP_DATA_VISITED
