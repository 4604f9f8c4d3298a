// Exported names of the quartic lifting driver and the problem generators (libhensel2 only).
#include "exports/lib_traits.h"
#include "hensel2/problems.h"
#include "hensel2/quartic.h"
#include "modp/detail/hensel_quartic.h"

namespace hs = modp::hensel;

extern "C" {

// Takes no rowdeg or ydeg, unlike HenselLiftCubic; the other arguments keep the same order.
MODP_EXPORT int HenselLiftQuartic(const int64_t* A, int dx, int dy, const int64_t* images, int n, int d,
                                  int64_t* factors, int64_t alpha, int64_t* work, int64_t p) {
    return hs::HenselLiftQuartic(A, dx, dy, images, n, d, factors, alpha, work, p);
}

// A and images are written here and only read by the lifting driver, which needs the same alpha
// and p.
MODP_EXPORT void createProblem(int64_t* A, int64_t* images, int n, int a, int e, int bx, int by,
                               int64_t alpha, int64_t p) {
    hs::createProblem(A, images, n, a, e, bx, by, alpha, p);
}

// Beyond createProblem's arguments it needs W, a writable block supplied by the caller.
MODP_EXPORT void createProblem2(int64_t* A, int64_t* images, int n, int a, int e, int N, int M, int64_t alpha,
                                int64_t p, int64_t* W) {
    hs::createProblem2(A, images, n, a, e, N, M, alpha, p, W);
}

}  // extern "C"
