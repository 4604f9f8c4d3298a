// Exported names of the arithmetic core. Every library compiles this file; its version script
// keeps exactly the names the library carries.
#include "exports/lib_traits.h"
#include "modarith/alloc.h"
#include "modarith/generator.h"
#include "modarith/residue.h"
#include "modarith/vec.h"
#include "modarith/wide.h"
#include "modp/detail/core_array.h"
#include "modp/detail/core_array32s.h"
#include "modp/detail/core_common.h"
#include "modp/detail/core_generator.h"
#include "modp/detail/core_hensel.h"
#include "modp/detail/core_powmodp.h"
#include "modp/detail/core_vecequal.h"
#include "modp/detail/core_vecprint.h"

namespace ar = modp::arith;
namespace wd = modp::wide;
using modp::lib::kTraits;

extern "C" {

// An exported object, not a function: users of the library bind to its address, so its 64-bit
// width is part of the interface as much as its name.
MODP_EXPORT int64_t CNTR = 0;
MODP_EXPORT char assert_UINT64_size = 0;

MODP_EXPORT int64_t add64s(int64_t a, int64_t b, int64_t p) { return ar::add64s(a, b, p); }
MODP_EXPORT int64_t sub64s(int64_t a, int64_t b, int64_t p) { return ar::sub64s(a, b, p); }
MODP_EXPORT int64_t neg64s(int64_t a, int64_t p) { return ar::neg64s(a, p); }
MODP_EXPORT uint64_t mul64s(uint64_t a, uint64_t b, uint64_t p) { return ar::mul64s(a, b, p); }
MODP_EXPORT int64_t mod64s(int64_t a, int64_t p) { return ar::mod64s(a, p); }
MODP_EXPORT int64_t modinv64s(int64_t a, int64_t p) { return ar::modinv64s(a, p); }
MODP_EXPORT int64_t powmod64s(int64_t a, int64_t n, int64_t p) { return ar::powmod64s(a, n, p); }
MODP_EXPORT int min32s(int a, int b) { return ar::min32s(a, b); }
MODP_EXPORT int max32s(int a, int b) { return ar::max32s(a, b); }
MODP_EXPORT int64_t log2N(int64_t n) { return ar::log2N(n); }
MODP_EXPORT int64_t ceil2(int64_t n) { return ar::ceil2(n); }
MODP_EXPORT int64_t rand64s(int64_t n) { return ar::rand64s(n); }
MODP_EXPORT int64_t* array(int64_t count) { return ar::array(count); }
MODP_EXPORT int* arrayint(int64_t count) { return ar::arrayint(count); }
MODP_EXPORT int* array32s(int64_t count) { return ar::array32s(count); }
MODP_EXPORT void veccopy64s(const int64_t* src, int n, int64_t* dst) { ar::veccopy64s(src, n, dst); }
MODP_EXPORT void vecfill64s(int64_t x, int64_t* dst, int n) { ar::vecfill64s(x, dst, n); }
MODP_EXPORT int vecequal64s(const int64_t* A, const int64_t* B, int n) { return ar::vecequal64s(A, B, n); }
// The ending passed to ar::vecprint64s comes from this library's traits, so the same call can
// print differently from one library to another. vecprint32s takes no such argument.
MODP_EXPORT void vecprint64s(const int64_t* A, int n) { ar::vecprint64s(A, n, kTraits.vec_ending); }
MODP_EXPORT void vecprint32s(const int* A, int n) { ar::vecprint32s(A, n); }

MODP_EXPORT void add128(uint64_t* A, const uint64_t* B) { wd::add128(A, B); }
MODP_EXPORT void sub128(uint64_t* A, const uint64_t* B) { wd::sub128(A, B); }
MODP_EXPORT void mul128(uint64_t* A, uint64_t a, uint64_t b) { wd::mul128(A, a, b); }
MODP_EXPORT void fma128(uint64_t* A, uint64_t a, uint64_t b) { wd::fma128(A, a, b); }
MODP_EXPORT void fms128(uint64_t* A, uint64_t a, uint64_t b) { wd::fms128(A, a, b); }
MODP_EXPORT void add256(uint64_t* A, const uint64_t* B) { wd::add256(A, B); }
MODP_EXPORT void sub256(uint64_t* A, const uint64_t* B) { wd::sub256(A, B); }
// A and B arrive as two-word arrays and both pass through load128 before wd::mul256 is entered. C
// receives the product, which needs four words.
MODP_EXPORT void mul256(uint64_t* C, const uint64_t* A, const uint64_t* B) {
    wd::mul256(C, wd::load128(A), wd::load128(B));
}
MODP_EXPORT void fma256(uint64_t* C, const uint64_t* A, const uint64_t* B) {
    wd::fma256(C, wd::load128(A), wd::load128(B));
}
MODP_EXPORT void fms256(uint64_t* C, const uint64_t* A, const uint64_t* B) {
    wd::fms256(C, wd::load128(A), wd::load128(B));
}
// Takes the operands as separate words for callers that have no arrays at hand. a0 becomes word 0
// and a1 word 1, the layout load128 reads in mul256.
MODP_EXPORT void mul256i(uint64_t* C, uint64_t a0, uint64_t a1, uint64_t b0, uint64_t b1) {
    const uint64_t A[2] = {a0, a1}, B[2] = {b0, b1};
    wd::mul256(C, wd::load128(A), wd::load128(B));
}
MODP_EXPORT void div128(uint64_t* X, uint64_t d) { wd::div128(X, d); }
// A second exported name for the routine behind mul64s; a change to ar::mul64s shows through both
// names.
MODP_EXPORT uint64_t mulmod64(uint64_t a, uint64_t b, uint64_t p) { return ar::mul64s(a, b, p); }
// Divides the four-word X by the two-word D in place: X[0..1] end as the quotient and X[2..3] as
// the remainder. The quotient has only two words of room, so the upper half of X must be below D.
MODP_EXPORT void div256(uint64_t* X, const uint64_t* D) {
    uint64_t Q[2], R[2];
    wd::_div42(X, D, Q, R);
    // X is the dividend until _div42 returns, so the results wait in Q and R and are copied over
    // it only now.
    X[0] = Q[0];
    X[1] = Q[1];
    X[2] = R[0];
    X[3] = R[1];
}
// Unlike div256, this form leaves X as it was and writes quotient and remainder to two-word
// buffers of the caller.
MODP_EXPORT void div256i(const uint64_t* X, uint64_t d0, uint64_t d1, uint64_t* Q, uint64_t* R) {
    const uint64_t D[2] = {d0, d1};
    wd::_div42(X, D, Q, R);
}
// The product is fully reduced before store128 writes R, so R may be the same array as an input.
MODP_EXPORT void mulmod128(uint64_t* R, const uint64_t* A, const uint64_t* B, const uint64_t* D) {
    wd::store128(R, wd::mulmod128(A, B, D));
}
MODP_EXPORT modp_uint128 mulmod128i(uint64_t a0, uint64_t a1, uint64_t b0, uint64_t b1, uint64_t d0,
                                    uint64_t d1) {
    const uint64_t A[2] = {a0, a1}, B[2] = {b0, b1}, D[2] = {d0, d1};
    return wd::mulmod128(A, B, D);
}
// Precomputes the record that stands in for division by p. Make it once per modulus and pass it by
// value to rec128, mulrec64, muladd64s and powmodP64s.
MODP_EXPORT reciprocal64 recip1(uint64_t p) { return ar::recip1(p); }
MODP_EXPORT reciprocal128 recip2(const uint64_t* D) { return wd::recip2(D); }
// Divides the two-word X, high word in X[1], by the modulus R was made for. X[0] becomes the
// quotient and X[1] the remainder: with modulus 10, {57, 0} becomes {5, 7}. X[1] must start below
// the modulus, or the quotient would not fit in one word.
MODP_EXPORT void rec128(uint64_t* X, reciprocal64 R) {
    ar::QR qr = ar::Reducer(R).divrem(X[1], X[0]);
    X[0] = qr.q;
    X[1] = qr.r;
}
MODP_EXPORT uint64_t mulrec64(uint64_t a, uint64_t b, reciprocal64 R) { return ar::mulrec64(a, b, R); }
// p and R describe one modulus twice: R must be what recip1 returns for this same p.
MODP_EXPORT int64_t muladd64s(uint64_t a, uint64_t b, int64_t c, int64_t p, reciprocal64 R) {
    return ar::muladd64s(a, b, c, p, R);
}
// The domain is a compile-time trait, so libraries may differ on unusual arguments. Under RawBase,
// for example, n = 1 returns a unreduced, and a negative n gives a when odd and 1 when even.
MODP_EXPORT int64_t powmodP64s(int64_t a, int64_t n, int64_t p, reciprocal64 R) {
    return ar::powmodP64s<kTraits.powmodp_domain>(a, n, p, R);
}
MODP_EXPORT void rec256(uint64_t* X, reciprocal128 Rec) { wd::rec256(X, Rec); }
MODP_EXPORT void mulrec128(uint64_t* R, const uint64_t* A, const uint64_t* B, reciprocal128 Rec) {
    wd::store128(R, wd::mulrec128(A, B, Rec));
}
MODP_EXPORT modp_uint128 mulrec128i(uint64_t a0, uint64_t a1, uint64_t b0, uint64_t b1, reciprocal128 Rec) {
    const uint64_t A[2] = {a0, a1}, B[2] = {b0, b1};
    return wd::mulrec128(A, B, Rec);
}

}  // extern "C"
