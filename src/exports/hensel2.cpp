// Exported names of the lifting subsystem (libhensel2 only).
#include "exports/lib_traits.h"
#include "hensel2/dionvar.h"
#include "modp/detail/hensel_dionvar.h"

namespace hs = modp::hensel;

extern "C" {

MODP_EXPORT void Dionvar(const int64_t* F, int n, int d, const int64_t* c, int dc, const int64_t* P,
                         const int64_t* S, const int* Sdeg, int64_t* W, int64_t* out, int64_t p,
                         int64_t* counter) {
    hs::Dionvar(F, n, d, c, dc, P, S, Sdeg, W, out, p, counter);
}

}  // extern "C"
