// Exported names of the host polynomial evaluation (libevalgp1).
#include "evalGP1/eval.h"
#include "exports/lib_traits.h"
#include "modp/libevalgp1.h"

namespace ev = modp::evalgp;

extern "C" {

MODP_EXPORT int64_t eval64s(modp_ref f, modp_ref X, modp_ref A, int64_t p) { return ev::eval64s(f, X, A, p); }
MODP_EXPORT int64_t evalpolytop(modp_ref f, const int64_t* alpha, int n, int64_t p) {
    return ev::evalpolytop(f, alpha, n, p);
}
// T is indexed by exponent without a bound check, so each table must reach the degree that
// getpolydegs64s reports for its variable.
MODP_EXPORT int64_t evalpolyall(modp_ref f, int n, int64_t* const* T, int64_t p) {
    return ev::evalpolyall(f, n, T, p);
}
MODP_EXPORT int getpolydegs64s(modp_ref f, int* degs, int n) { return ev::getpolydegs64s(f, degs, n); }
// vars points at the first NAME, past the header word of a SEQ.
MODP_EXPORT int64_t evalsumtop(modp_ref f, const modp_ref* vars, const int64_t* alpha, int n, int64_t p) {
    return ev::evalsumtop(f, vars, alpha, n, p);
}
MODP_EXPORT int64_t evalsumall(modp_ref f, const modp_ref* vars, int n, int64_t* const* T, int64_t p) {
    return ev::evalsumall(f, vars, n, T, p);
}
// An exponent of -1 passes here without raising degs; evalsumall then refuses it with -1.
MODP_EXPORT int getsumdegs64s(modp_ref f, const modp_ref* vars, int* degs, int n) {
    return ev::getsumdegs64s(f, vars, degs, n);
}

}  // extern "C"
