// Exported names of the Vandermonde determinants (libdetinterp4).
#include "detinterp4/vandermonde.h"
#include "exports/lib_traits.h"
#include "modp/libdetinterp4.h"

namespace dt = modp::det;

extern "C" {

// With n = 2, nodes 1 and 3 and p = 7 this gives 3 - 1 = 2, while bbVandermondeMatrixCheat1 gives
// 1 - 3 = 5 mod 7.
MODP_EXPORT int64_t VandermondeMatrix1(int64_t* M, int n, const int64_t* z, int64_t p) {
    return dt::VandermondeMatrix1(M, n, z, p);
}
// For n = 3, m is 1 and the nodes are v_0, v_4 and v_5.
MODP_EXPORT int64_t VandermondeMatrix2(int64_t* M, int n, const int64_t* v, int64_t p) {
    return dt::VandermondeMatrix2(M, n, v, p);
}
MODP_EXPORT int64_t bbVandermondeMatrixCheat1(modp_ref x, int n, int64_t p) {
    return dt::bbVandermondeMatrixCheat1(x, n, p);
}
MODP_EXPORT int64_t bbVandermondeMatrixCheat2(modp_ref x, int n, int64_t p) {
    return dt::bbVandermondeMatrixCheat2(x, n, p);
}
MODP_EXPORT void test(modp_ref x, int n) { dt::test(x, n); }

}  // extern "C"
