// Exported names of the cubic lifting driver and its evaluation series (libhensel2 only).
#include "exports/lib_traits.h"
#include "hensel2/cubic.h"
#include "hensel2/series.h"
#include "modp/detail/hensel_cubic.h"

namespace hs = modp::hensel;

namespace {

// The exported series routines take the pool as the caller passed it: no end, the wide growth.
hs::SeriesStore unchecked(int64_t** series, int64_t** pool, int64_t* caps, int64_t* lens) {
    // The members are filled by position, and their order is not that of the parameters: pool
    // comes after caps and lens. Since caps and lens have the same type, swapping them would still
    // compile.
    return {series, caps, lens, pool, nullptr, hs::Growth::Wide};
}

}  // namespace

extern "C" {

MODP_EXPORT int HenselLiftCubic(const int64_t* A, int dx, int dy, int64_t* rowdeg, int64_t* ydeg,
                                const int64_t* images, int n, int d, int64_t* factors, int64_t alpha,
                                int64_t* work, int64_t p) {
    return hs::HenselLiftCubic(A, dx, dy, rowdeg, ydeg, images, n, d, factors, alpha, work, p);
}

MODP_EXPORT int64_t allocateSpaceCubic(int n, int64_t dx, int64_t dy, int64_t d) {
    return hs::allocateSpaceCubic(n, dx, dy, d);
}

// s is passed by value, so a new place for the series can reach the caller only through the
// returned pointer, which must replace s. The null argument is the end of the pool, left open as
// in unchecked.
MODP_EXPORT int64_t* extendSpace(int64_t* s, int64_t** pool, int64_t* cap, int64_t need, int64_t len,
                                 int64_t b) {
    return hs::extend_series(s, pool, nullptr, cap, need, len, b);
}

// The signature carries only p, so the Reducer that fast_eval needs is built anew on each call.
MODP_EXPORT void FastEval(int64_t** series, int64_t** pool, int64_t* caps, int64_t* lens,
                          const int64_t* factors, const int64_t* evenpow, int k, int n, int T, const int* cur,
                          const int* last, int d, int dx, int dy, int64_t p) {
    const modp::arith::Reducer red(static_cast<uint64_t>(p));
    hs::fast_eval(unchecked(series, pool, caps, lens), factors, evenpow, k, n, T, cur, last, d, dx, dy, p,
                  red);
}

MODP_EXPORT int64_t getCoeff3(int64_t** series, int64_t** pool, int64_t* caps, int64_t* lens, int n, int k,
                              int64_t p) {
    const modp::arith::Reducer red(static_cast<uint64_t>(p));
    // The result comes back through this variable; starting at 0 gives a defined return value even
    // if nothing is stored in it.
    int64_t root = 0;
    hs::tree_coefficient(unchecked(series, pool, caps, lens), n, k, p, red, &root);
    return root;
}

}  // extern "C"
