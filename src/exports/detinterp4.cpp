// Exported names of the determinants and of Newton and black-box interpolation (libdetinterp4).
#include "detinterp4/blackbox.h"
#include "detinterp4/determinant.h"
#include "detinterp4/newton.h"
#include "detinterp4/toeplitz.h"
#include "exports/lib_traits.h"
#include "modp/libdetinterp4.h"

namespace dt = modp::det;

extern "C" {

MODP_EXPORT int64_t* matrix64s(int n) { return dt::matrix64s(n); }
MODP_EXPORT int64_t inv64s(int64_t a, int64_t p) { return dt::inv64s(a, p); }
MODP_EXPORT void filltoeplitz(int64_t* T, const int64_t* t, int n) { dt::filltoeplitz(T, t, n); }
// The elimination works in A itself, so a caller that still needs the matrix must keep a copy.
MODP_EXPORT int64_t det64s(int64_t* A, int n, int64_t p) { return dt::det64s(A, n, p); }
MODP_EXPORT int64_t tdet64s(const int64_t* t, int n, int64_t p, int64_t* W) {
    return dt::tdet64s(t, n, p, W);
}
MODP_EXPORT int64_t detBareissSymmetric(const int64_t* t, int a, int64_t p) {
    return dt::detBareissSymmetric(t, a, p);
}

// Fills inv, which NewtonInterp4 only reads: run this first, with the same X, n and p.
MODP_EXPORT void NewtonInverses(const int64_t* X, int64_t n, int64_t* inv, int64_t p) {
    dt::NewtonInverses(X, n, inv, p);
}
MODP_EXPORT int64_t NewtonInterp4(const int64_t* X, const int64_t* y, const int64_t* inv, int64_t n,
                                  int64_t* c, int64_t p) {
    return dt::NewtonInterp4(X, y, inv, n, c, p);
}
// p and R describe one modulus, so R must be the reciprocal made for this p.
MODP_EXPORT int64_t poleval(const int64_t* c, int64_t d, int64_t x, int64_t p, reciprocal64 R) {
    return dt::poleval(c, d, x, p, R);
}
MODP_EXPORT int64_t callBB(const int64_t* t, int n, int ia, int ib, int64_t N, int64_t M, const int64_t* X,
                           int64_t* V, int64_t p, int64_t count) {
    return dt::callBB(t, n, ia, ib, N, M, X, V, p, count);
}
// The two unnamed pointers are dropped, so their values, null included, have no effect. They hold
// their places in the C signature: removing them would shift the arguments of existing callers. As
// in NewtonInterp4, inv is read only and has to be filled beforehand.
MODP_EXPORT void interp2var2(void*, void*, int64_t N, int64_t M, int64_t K, const int64_t* X,
                             const int64_t* inv, int64_t* V, int64_t p) {
    dt::interp2var2(N, M, K, X, inv, V, p);
}

}  // extern "C"
