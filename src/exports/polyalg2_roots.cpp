// Exported names of recurrences and roots, in every library that carries the polynomial routines.
#include "exports/lib_traits.h"
#include "modp/detail/recurrence_roots.h"
#include "polyalg2/recurrence.h"
#include "polyalg2/roots.h"

namespace pl = modp::poly;
using modp::lib::kTraits;

extern "C" {

// The short_sequence trait settles at compile time which variant this library has, so results for
// the same input may depend on the library.
MODP_EXPORT int BerlekampMassey64s(const int64_t* a, int n, int64_t* Lambda, int64_t* W, int64_t p) {
    return pl::BerlekampMassey64s<kTraits.short_sequence>(a, n, Lambda, W, p);
}
MODP_EXPORT void polLambda64s(const int64_t* r, int k, int64_t* Lambda, int64_t* W, int64_t p) {
    pl::polLambda64s<kTraits.lambda_product>(r, k, Lambda, W, p);
}
MODP_EXPORT int polpowmod64s(int64_t* a, int64_t n, const int64_t* f, int da, int df, int64_t* r, int64_t* W,
                             int64_t p) {
    return pl::polpowmod64s(a, n, f, da, df, r, W, p);
}
// f is not const: pass a copy if the polynomial is needed after the call. polroots64s takes f the
// same way.
MODP_EXPORT void polsplit64s(int64_t* f, int d, int64_t* roots, int64_t* W, int64_t p) {
    pl::polsplit64s(f, d, roots, W, p);
}
// The roots_report trait is a template argument, so check this library's traits before relying on
// the returned int.
MODP_EXPORT int polroots64s(int64_t* f, int d, int64_t* roots, int64_t* W, int64_t p) {
    return pl::polroots64s<kTraits.roots_report>(f, d, roots, W, p);
}

}  // extern "C"
