// Exported names of the Vandermonde solver and its scalar helpers, libvsolve4 only.
#include "VSolve4/vsolve.h"
#include "exports/lib_traits.h"
#include "modarith/residue.h"
#include "modp/detail/vsolve.h"

namespace ar = modp::arith;

extern "C" {

// Nothing is allocated here: c, M and Q are writable blocks that the caller owns.
MODP_EXPORT void VandermondeSolve64s(const int64_t* v, const int64_t* b, int n, int64_t* c, int64_t* M,
                                     int64_t* Q, int k, int64_t p) {
    modp::vsolve::VandermondeSolve64s(v, b, n, c, M, Q, k, p);
}
// Adds two residues; with p = 7, 5 and 4 give 2.
MODP_EXPORT int64_t VSadd64s(int64_t a, int64_t b, int64_t p) { return ar::add64s(a, b, p); }
MODP_EXPORT int64_t VSsub64s(int64_t a, int64_t b, int64_t p) { return ar::sub64s(a, b, p); }
MODP_EXPORT int64_t VSneg64s(int64_t a, int64_t p) { return ar::neg64s(a, p); }
// Unsigned, unlike the three helpers above, and given p itself instead of a prepared Reducer.
MODP_EXPORT uint64_t VSmul64s(uint64_t a, uint64_t b, uint64_t p) { return ar::mul64s(a, b, p); }

}  // extern "C"
