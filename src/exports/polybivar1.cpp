// Exported names of bivariate arithmetic and the factor-lifting toolkit (libhensel2, libpolybivar1).
#include "exports/lib_traits.h"
#include "modp/detail/bivar_arith.h"
#include "modp/detail/bivar_interp.h"
#include "modp/detail/bivar_lifting.h"
#include "polybivar1/bivar.h"
#include "polybivar1/content.h"
#include "polybivar1/eea.h"
#include "polybivar1/kernels.h"
#include "polybivar1/lagrange.h"
#include "polybivar1/shift.h"

namespace bv = modp::bivar;

extern "C" {

// Prepares M from the points x alone. LagInterpEval takes M as const together with the values y,
// so one setup serves many value vectors, as long as n, p and the points stay the same.
MODP_EXPORT void LagInterpSetup(int64_t* M, const int64_t* x, int n, int64_t* W, int64_t p) {
    bv::LagInterpSetup(M, x, n, W, p);
}
// Needs M filled by LagInterpSetup for the same n and p. y holds the values at the points and c
// receives the result.
MODP_EXPORT void LagInterpEval(const int64_t* M, const int64_t* y, int64_t* c, int n, int64_t* W, int64_t p,
                               int64_t* counter) {
    bv::LagInterpEval(M, y, c, n, W, p, counter);
}
MODP_EXPORT int64_t DotProduct(const int64_t* a, const int64_t* b, int n, int64_t p) {
    return bv::DotProduct(a, b, n, p);
}
// Same parameters as DotProduct, so callers can exchange the two without touching the arguments.
MODP_EXPORT int64_t DotProductP(const int64_t* a, const int64_t* b, int n, int64_t p) {
    return bv::DotProductP(a, b, n, p);
}

// dCx and dCy are passed in, not returned: the caller fixes the shape of C before the call.
MODP_EXPORT int poladdbivar64s(const int64_t* A, const int64_t* B, int64_t* C, int dAx, int dAy, int dBx,
                               int dBy, int dCx, int dCy, int64_t p) {
    return bv::poladdbivar64s(A, B, C, dAx, dAy, dBx, dBy, dCx, dCy, p);
}
MODP_EXPORT int polmulbivar64s(const int64_t* A, const int64_t* B, int64_t* C, int dAx, int dAy, int dBx,
                               int dBy, int dCx, int dCy, int64_t p, int64_t* W) {
    return bv::polmulbivar64s(A, B, C, dAx, dAy, dBx, dBy, dCx, dCy, p, W);
}
// F is an array of pointers, one per factor, and dX and dY are arrays of degrees that run parallel
// to it. W comes last, after p, as in polmulbivar64s.
MODP_EXPORT int polmulbivarN64s(int64_t* const* F, int64_t* C, const int* dX, const int* dY, int dCx, int dCy,
                                int k, int64_t p, int64_t* W) {
    return bv::polmulbivarN64s(F, C, dX, dY, dCx, dCy, k, p, W);
}
MODP_EXPORT void polprintbivar64s(const int64_t* P, int dx, int dy, const char* xname, const char* yname) {
    bv::polprintbivar64s(P, dx, dy, xname, yname);
}

MODP_EXPORT int MultiEEA(const int64_t* F, int d, int n, int64_t* P, int64_t* W, int64_t p) {
    return bv::MultiEEA(F, d, n, P, W, p);
}
// The two counts come as n, d here but as d, n in MultiEEA. Both are int, so the compiler accepts
// them swapped. P is const input here, while MultiEEA takes it as a writable buffer.
MODP_EXPORT void generateGcdexS(const int64_t* F, int n, int d, const int64_t* P, int m, int64_t* S,
                                int* Sdeg, int64_t* W, int64_t p) {
    bv::generateGcdexS(F, n, d, P, m, S, Sdeg, W, p);
}

// P is transformed in place, with W as working memory from the caller. ExpandOutBivar also works
// in place but takes no W.
MODP_EXPORT void altDiv2(int64_t* P, int dx, int dy, int64_t b, int64_t* W, int64_t p) {
    bv::altDiv2(P, dx, dy, b, W, p);
}
MODP_EXPORT void ExpandOutBivar(int64_t* P, int dx, int dy, int64_t alpha, int64_t p) {
    bv::ExpandOutBivar(P, dx, dy, alpha, p);
}
// cnt is int while nc and nr are 64-bit; a foreign declaration has to follow these widths exactly.
MODP_EXPORT void ExpandF2(int64_t* F, int cnt, int64_t nc, int64_t nr, int64_t b, int64_t p) {
    bv::ExpandF2(F, cnt, nc, nr, b, p);
}
MODP_EXPORT int64_t TaylorShift2(int64_t* v, int64_t m, int64_t a, int64_t p) {
    return bv::TaylorShift2(v, m, a, p);
}
MODP_EXPORT void addPol(int64_t* v, int m, int64_t p) { bv::addPol(v, m, p); }
MODP_EXPORT void poladdFast(const int64_t* A, const int64_t* B, int64_t* C, int d, int64_t p) {
    bv::poladdFast(A, B, C, d, p);
}
// rec is the C-side record, passed by value and rebuilt as the internal PrimeRecord. The braces
// fill it by position in the order p, shift, inverse, norm, so reordering the members of
// PrimeRecord would silently put values in the wrong fields.
MODP_EXPORT void changebase3(int64_t* A, const int64_t* B, const int64_t* V1, const int64_t* V2, int64_t n,
                             modp_prime_record rec) {
    bv::changebase3(A, B, V1, V2, n, bv::PrimeRecord{rec.p, rec.shift, rec.inverse, rec.norm});
}

// F is const and G is a separate output, so the input survives the call.
MODP_EXPORT int Content(const int64_t* F, int64_t* G, int d, int dx, int len, int64_t p, int64_t* W) {
    return bv::Content(F, G, d, dx, len, p, W);
}
MODP_EXPORT void scalefactors(int64_t* F, const int64_t* R, int n, int64_t a, int64_t dfx, int64_t ny,
                              int64_t p) {
    bv::scalefactors(F, R, n, a, dfx, ny, p);
}
// Both polynomial arrays are const and no work buffer is taken: the answer is the returned int
// alone.
MODP_EXPORT int ComparePolyFactorsBivar(const int64_t* A, const int64_t* F, int dx, int dy, int n,
                                        int64_t alpha, int64_t p) {
    return bv::ComparePolyFactorsBivar(A, F, dx, dy, n, alpha, p);
}

// lo is int but hi and k are int64_t, so the bounds of one range differ in width.
MODP_EXPORT int64_t convol64s(const int64_t* A, const int64_t* B, int lo, int64_t hi, int64_t k, int64_t p) {
    return bv::convol64s(A, B, lo, hi, k, p);
}
// The product has degree da + db, so C needs da + db + 1 words. No work buffer is asked of the
// caller.
MODP_EXPORT int fastPolyMult(const int64_t* A, const int64_t* B, int64_t* C, int da, int db, int64_t p) {
    return bv::fastPolyMult(A, B, C, da, db, p);
}

}  // extern "C"
