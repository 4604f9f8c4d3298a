// Exported names of libgcd8's host-expression evaluators.
#include "exports/lib_traits.h"
#include "gcd8/powertable.h"
#include "gcd8/sequence.h"
#include "gcd8/sumsupport.h"
#include "gcd8/support.h"
#include "gcd8/valuelist.h"
#include "modp/detail/gcd8_powertable.h"
#include "modp/detail/gcd8_sequence.h"
#include "modp/detail/gcd8_sumsupport.h"
#include "modp/detail/gcd8_support.h"
#include "modp/detail/gcd8_valuelist.h"

namespace g = modp::gcd8;
namespace h = modp::host;

// Callers compare results with the public constant while the evaluators return the internal one;
// if either changes alone, the build stops here.
static_assert(MODP_EVAL_BEYOND_BOUND == g::kBeyondBound);

extern "C" {

// --- evaluation with a value list -------------------------------------------------------------
// The host's table V is 1-based: V[i] is the value of the variable at position i of X, so its
// values start one word after V (V itself need not point at memory of the caller's).
static const int64_t* values_of(const int64_t* V) {
    // The step is done on the integer address because pointer arithmetic on a V outside any array
    // would be undefined. A V of 0x1000 becomes 0x1008, so the caller's V[1] is element 0 for the
    // evaluators.
    return reinterpret_cast<const int64_t*>(reinterpret_cast<uintptr_t>(V) + sizeof(int64_t));
}
MODP_EXPORT int64_t Zmodp(const uint64_t* limbs, int64_t n, int64_t p, reciprocal64 R) {
    return g::Zmodp(limbs, n, p, R);
}
MODP_EXPORT int64_t modINT(modp_ref w, int64_t p, reciprocal64 R) { return g::modINT(w, p, R); }
// S is unwrapped to the object's words here, header first, while v stays a reference to be looked
// for among them.
MODP_EXPORT int indexofx(modp_ref S, int len, modp_ref v) { return g::indexofx(h::object(S), len, v); }
MODP_EXPORT int64_t evalNAME64s(modp_ref name, modp_ref X, const int64_t* V) {
    return g::evalNAME64s(name, h::object(X), values_of(V));
}
// R must be the reciprocal of the same p, since both are handed on and nothing here compares them.
MODP_EXPORT int64_t evalPROD64s(modp_ref P, modp_ref X, const int64_t* V, int64_t p, reciprocal64 R) {
    return g::evalPROD64s(P, h::object(X), values_of(V), p, R);
}
MODP_EXPORT int64_t evalSUM64s2(modp_ref S, modp_ref X, const int64_t* V, int64_t p, reciprocal64 R) {
    return g::evalSUM64s2(S, h::object(X), values_of(V), p, R);
}
MODP_EXPORT int64_t evalPOLY64s(modp_ref A, modp_ref X, const int64_t* V, int64_t p, reciprocal64 R) {
    return g::evalPOLY64s(A, h::object(X), values_of(V), p, R);
}
// Differs from the four evaluators above: a goes on unshifted, X stays a reference instead of its
// words, and there is no R to pass.
MODP_EXPORT void evalLIST64s(modp_ref L, modp_ref X, const int64_t* a, int64_t* out, int64_t p) {
    g::evalLIST64s(L, X, a, out, p);
}

// --- support discovery of POLYs -----------------------------------------------------------------
MODP_EXPORT void getdegs64s(modp_ref A, int t, int* degs, int n) { g::getdegs64s(A, t, degs, n); }
// Here x is a plain int, whereas gettermsSUM64s and the other SUM routines below take x as a host
// reference.
MODP_EXPORT void getterms64s(modp_ref A, int t, int* cnt, int dx, int x, int n) {
    g::getterms64s(A, t, cnt, dx, x, n);
}
MODP_EXPORT void gettermshomo64s(modp_ref A, int t, int* cnt, int D, int n) {
    g::gettermshomo64s(A, t, cnt, D, n);
}
MODP_EXPORT void getsupport64s(modp_ref A, int t, const int64_t* alpha, int n, int x, int dx, int* cnt,
                               int64_t* C, int64_t* M, int64_t p) {
    g::getsupport64s(A, t, alpha, n, x, dx, cnt, C, M, p);
}
MODP_EXPORT void getdilatedsupport64s(modp_ref A, int t, const int64_t* alpha, const int64_t* beta, int n,
                                      int x, int dx, int* cnt, int64_t* C, int64_t* M, int64_t p) {
    g::getdilatedsupport64s(A, t, alpha, beta, n, x, dx, cnt, C, M, p);
}
// The single D stands where getsupport64s has the pair x, dx, so the argument lists do not line
// up.
MODP_EXPORT void getsupporthomo64s(modp_ref A, int t, const int64_t* alpha, int n, int D, int* cnt,
                                   int64_t* C, int64_t* M, int64_t p) {
    g::getsupporthomo64s(A, t, alpha, n, D, cnt, C, M, p);
}
MODP_EXPORT int evaldeg64s(modp_ref A, int t, int64_t* out, int dx, const int64_t* alpha, int n, int x,
                           int64_t p) {
    return g::evaldeg64s(A, t, out, dx, alpha, n, x, p);
}

// --- evaluation sequences -------------------------------------------------------------------------
MODP_EXPORT void evalinit64s(int64_t* E, int n, int64_t a, int64_t p) { g::evalinit64s(E, n, a, p); }
// Changes A in place and only reads B. As evaladd64s reads A without changing it, the sums for the
// current state of A have to be taken before this call.
MODP_EXPORT void evalnext64s(int64_t* A, const int64_t* B, int n, int64_t p) { g::evalnext64s(A, B, n, p); }
MODP_EXPORT int evaladd64s(const int64_t* A, int unused, const int* cnt, int d, int64_t* out, int64_t p) {
    return g::evaladd64s(A, unused, cnt, d, out, p);
}
// There is no p argument: the modulus comes in through R, so the entries of tab must belong to
// that same modulus.
MODP_EXPORT int64_t powmodPnew(int64_t a, int64_t e, const int64_t* tab, reciprocal64 R) {
    return g::powmodPnew(a, e, tab, R);
}
// Only fills V and returns nothing, unlike VandermondeMatrix1 of libdetinterp4, which returns a
// determinant.
MODP_EXPORT void VandermondeMatrix(int64_t* V, int n, const int64_t* a, int64_t p) {
    g::VandermondeMatrix(V, n, a, p);
}

// --- evaluation with power tables ---------------------------------------------------------------
MODP_EXPORT int64_t eval64s(modp_ref f, modp_ref X, modp_ref A, modp_ref D, int64_t p) {
    return g::eval64s(f, X, A, D, p);
}
MODP_EXPORT int64_t evallists64s(modp_ref F, modp_ref X, modp_ref A, modp_ref D, int64_t* out, int64_t p) {
    return g::evallists64s(F, X, A, D, out, p);
}
// The braces build the table argument from T and a null second member, as this signature has no
// parameter to fill it. V is handed on as it is, without the one-word shift of values_of.
MODP_EXPORT int64_t evalrec(modp_ref f, modp_ref X, const int64_t* V, const int64_t* const* T, int64_t p,
                            reciprocal64 R) {
    return g::evalrec(f, h::object(X), V, {T, nullptr}, p, R);
}
// Takes the same T and null pair as evalrec, but only p, with no reciprocal from the caller.
MODP_EXPORT int64_t evalpoly64s(modp_ref A, modp_ref X, const int64_t* V, const int64_t* const* T,
                                int64_t p) {
    return g::evalpoly64s(A, h::object(X), V, {T, nullptr}, p);
}

// --- support and univariate image of SUMs -------------------------------------------------------
MODP_EXPORT int gettermsSUM64s(modp_ref f, int* cnt, int dx, modp_ref x) {
    return g::gettermsSUM64s(f, cnt, dx, x);
}
// X and A are both passed on as whole references, so the values come from a host object here and
// not from a plain array.
MODP_EXPORT int getSUMsupport64s(modp_ref f, modp_ref X, modp_ref A, modp_ref x, int dx, int* cnt, int64_t* C,
                                 int64_t* M, int64_t p) {
    return g::getSUMsupport64s(f, X, A, x, dx, cnt, C, M, p);
}
// Not interchangeable with evalSUM64s2: that one returns the value itself, while this one writes
// to out and returns an int.
MODP_EXPORT int evalSUM64s(modp_ref f, modp_ref X, modp_ref A, modp_ref x, int dx, int64_t* out, int64_t p) {
    return g::evalSUM64s(f, X, A, x, dx, out, p);
}

}  // extern "C"
