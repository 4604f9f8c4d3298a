// Exported names of the dense univariate polynomials. Every library that carries the component
// compiles this file; its version script keeps exactly the names the library exports.
#include "exports/lib_traits.h"
#include "modp/detail/poly_common.h"
#include "modp/detail/poly_diff_gcdext.h"
#include "modp/detail/poly_gcd8.h"
#include "modp/detail/poly_hensel.h"
#include "modp/detail/poly_linear_factor.h"
#include "modp/detail/poly_multieval.h"
#include "polyalg2/poly.h"

namespace pl = modp::poly;
using modp::lib::kTraits;

extern "C" {

MODP_EXPORT int poldeg64s(const int64_t* A, int d) { return pl::poldeg64s(A, d); }
MODP_EXPORT void polcopy64s(const int64_t* A, int d, int64_t* B) { pl::polcopy64s(A, d, B); }
// The degree is int64_t here but int in the neighbouring functions. C linkage keeps no types in
// the symbol, so a caller that declares it wrongly gets no link error.
MODP_EXPORT void polrev64s(int64_t* A, int64_t d) { pl::polrev64s(A, d); }
MODP_EXPORT void polprint64s(const int64_t* A, int d) { pl::polprint64s(A, d); }
// How the point x is treated is fixed per library by the eval_point trait. polmultieval64s uses
// the same trait, so one point and a batch follow the same rule; change them together.
MODP_EXPORT int64_t poleval64s(const int64_t* A, int d, int64_t x, int64_t p) {
    return pl::poleval64s<kTraits.eval_point>(A, d, x, p);
}
MODP_EXPORT void polmultieval64s(const int64_t* A, int d, const int64_t* X, int64_t* Y, int n, int64_t p) {
    pl::polmultieval64s<kTraits.eval_point>(A, d, X, Y, n, p);
}
MODP_EXPORT int poladd64s(const int64_t* A, const int64_t* B, int64_t* C, int dA, int dB, int64_t p) {
    return pl::poladd64s(A, B, C, dA, dB, p);
}
MODP_EXPORT int polsub64s(const int64_t* A, const int64_t* B, int64_t* C, int dA, int dB, int64_t p) {
    return pl::polsub64s(A, B, C, dA, dB, p);
}
// R must be the reciprocal record of this same p, as recip1 makes it.
MODP_EXPORT int poladdsca64s(const int64_t* A, const int64_t* B, int64_t* C, int dA, int dB, int64_t a,
                             int64_t p, reciprocal64 R) {
    return pl::poladdsca64s(A, B, C, dA, dB, a, p, R);
}
// The sum replaces A, so A needs room for max(dA, dB) + 1 coefficients, not just its own dA + 1.
// With dA = 1 and dB = 3 that is four words. The same holds for polsubfrom64s.
MODP_EXPORT int poladdto64s(int64_t* A, const int64_t* B, int dA, int dB, int64_t p) {
    return pl::poladdto64s(A, B, dA, dB, p);
}
MODP_EXPORT int polsubfrom64s(int64_t* A, const int64_t* B, int dA, int dB, int64_t p) {
    return pl::polsubfrom64s(A, B, dA, dB, p);
}
MODP_EXPORT void polscamul64s(int64_t a, int64_t* A, int d, int64_t p) { pl::polscamul64s(a, A, d, p); }
MODP_EXPORT int poldiff64s(const int64_t* A, int d, int64_t* B, int64_t p) {
    return pl::poldiff64s(A, d, B, p);
}
MODP_EXPORT void poltranslate64s(const int64_t* A, int d, int64_t a, int64_t* B, int64_t p) {
    pl::poltranslate64s(A, d, a, B, p);
}
MODP_EXPORT int polequal64s(const int64_t* A, const int64_t* B, int d) { return pl::polequal64s(A, B, d); }
MODP_EXPORT void polrand64s(int64_t* A, int d, int64_t p) { pl::polrand64s(A, d, p); }
MODP_EXPORT void monic64s(int64_t* A, int d, int64_t p) { pl::monic64s(A, d, p); }
MODP_EXPORT void cleanArray64s(int64_t* A, int n) { pl::cleanArray64s(A, n); }

// C must hold dA + dB + 1 coefficients: factors of degree 2 and 3 give a product of degree 5,
// which takes six words.
MODP_EXPORT int polmul64s(const int64_t* A, const int64_t* B, int64_t* C, int dA, int dB, int64_t p) {
    return pl::polmul64s(A, B, C, dA, dB, p);
}
MODP_EXPORT int polsqr64s(const int64_t* A, int64_t* C, int d, int64_t p) {
    return pl::polsqr64s(A, C, d, p);
}
// The parameters match polmul64s, so a call can switch between the two. No reciprocal record is
// asked of the caller.
MODP_EXPORT int polmulrec64s(const int64_t* A, const int64_t* B, int64_t* C, int dA, int dB, int64_t p) {
    return pl::polmulrec64s(A, B, C, dA, dB, p);
}
// C is an operand as well as the destination, with dC its degree on entry. It needs room for
// max(dC, dA + dB) + 1 coefficients, so five words when dA = dB = 2 and dC = 1.
MODP_EXPORT int polfma64s(const int64_t* A, const int64_t* B, int64_t* C, int dA, int dB, int dC, int64_t p) {
    return pl::polfma64s(A, B, C, dA, dB, dC, p);
}
MODP_EXPORT void polmul164s(int64_t* A, int d, int64_t a, int64_t p, reciprocal64 R) {
    pl::polmul164s(A, d, a, p, R);
}
MODP_EXPORT int64_t dotprod64s(const int64_t* A, const int64_t* B, int n, int64_t p) {
    return pl::dotprod64s(A, B, n, p);
}

// There is no separate output buffer: A is overwritten by the division, so a caller that still
// needs the dividend must copy it first. poldivrec64s has the same interface.
MODP_EXPORT int poldiv64s(int64_t* A, const int64_t* B, int dA, int dB, int64_t p) {
    return pl::poldiv64s(A, B, dA, dB, p);
}
MODP_EXPORT int poldivrec64s(int64_t* A, const int64_t* B, int dA, int dB, int64_t p) {
    return pl::poldivrec64s(A, B, dA, dB, p);
}
// Here the input A is const and the output goes to Q, unlike the in-place poldiv64s.
MODP_EXPORT int64_t poldiv164s(const int64_t* A, int d, int64_t a, int64_t* Q, int64_t p, reciprocal64 R) {
    return pl::poldiv164s(A, d, a, Q, p, R);
}
MODP_EXPORT int polsubmul(int64_t* A, const int64_t* B, int64_t a, int64_t b, int dA, int dB, int64_t p) {
    return pl::polsubmul(A, B, a, b, dA, dB, p);
}
// Takes the arguments of polsubmul plus a ready record R for p, which suits loops that run many
// steps under one modulus.
MODP_EXPORT int polsubmulP(int64_t* A, const int64_t* B, int64_t a, int64_t b, int dA, int dB, int64_t p,
                           reciprocal64 R) {
    return pl::polsubmulP(A, B, a, b, dA, dB, p, R);
}
// Works on coefficient arrays with a polynomial modulus M; mulmod64, one letter shorter,
// multiplies plain integers. T and C are both writable buffers of the caller.
MODP_EXPORT int mulmod64s(const int64_t* A, const int64_t* B, const int64_t* M, int dA, int dB, int dM,
                          int64_t* T, int64_t* C, int dC, int mode, int64_t p) {
    return pl::mulmod64s(A, B, M, dA, dB, dM, T, C, dC, mode, p);
}

// Both inputs are writable and there is no output array, so A and B serve as working storage. Pass
// copies if the polynomials are needed afterwards.
MODP_EXPORT int polgcd64s(int64_t* A, int64_t* B, int dA, int dB, int64_t p) {
    return pl::polgcd64s(A, B, dA, dB, p);
}
// The caller supplies all the memory: G, S and T for the results, dG, dS and dT for their degrees,
// W for work. A and B are not const either. The gcdext trait selects the library's variant at
// compile time.
MODP_EXPORT void polgcdext64s(int64_t* A, int64_t* B, int dA, int dB, int64_t* G, int64_t* S, int64_t* T,
                              int* dG, int* dS, int* dT, int64_t* W, int64_t p) {
    pl::polgcdext64s<kTraits.gcdext>(A, B, dA, dB, G, S, T, dG, dS, dT, W, p);
}
// A and M are const here, so unlike polgcdext64s the call needs no copies of them.
MODP_EXPORT int polmodinv64s(const int64_t* A, const int64_t* M, int dA, int dM, int64_t* G, int64_t* S,
                             int64_t* W, int64_t p) {
    return pl::polmodinv64s(A, M, dA, dM, G, S, W, p);
}

}  // extern "C"
