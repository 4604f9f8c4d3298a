// Exported accessors of host objects. libgcd8, libevalgp1 and libdetinterp4 compile this file;
// each version script keeps the accessors that library carries.
#include "exports/lib_traits.h"
#include "gcd8/hostobj/layout.h"
#include "modp/detail/host_access.h"
#include "modp/detail/host_bigint.h"
#include "modp/detail/host_find.h"

namespace h = modp::host;

extern "C" {

MODP_EXPORT int ID(modp_ref obj) { return h::type_id(h::object(obj)); }
MODP_EXPORT int LENGTH(modp_ref obj) { return static_cast<int>(h::length(h::object(obj))); }
MODP_EXPORT int ISPOLY(modp_ref obj) { return h::type_id(h::object(obj)) == h::POLY ? 1 : 0; }
MODP_EXPORT int findindex(modp_ref v, const modp_ref* P, int n) { return h::findindex(v, P, n); }
MODP_EXPORT int GMPsize(modp_ref big) { return static_cast<int>(h::big_limb_count(h::object(big))); }
MODP_EXPORT const uint64_t* GMPint(modp_ref big) { return h::big_limbs(h::object(big)); }

}  // extern "C"
