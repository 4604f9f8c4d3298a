// Cyclic products modulo p by number-theoretic transforms over five primes below 2^30, eight
// residues to a 256-bit AVX2 vector: a kernel chosen at run time when the processor has AVX2, for
// transform lengths up to kMaxLength, beside the generic transforms of ntt.cpp (which it
// matches word for word: both give the exact integer coefficients, reduced mod p).
#pragma once

#include <cstddef>

#include "modarith/reciprocal.h"
#include "modarith/residue.h"

namespace modp::poly::ntt_avx2 {

using arith::i64;
using arith::Reducer;
using arith::u64;

inline constexpr size_t kMinLength = 16;
inline constexpr size_t kMaxLength = size_t{1} << 15;

// Whether the processor and the operating system support AVX2 (found once).
bool available();

// out[0..count-1] = the first count coefficients of A B mod (x^L - 1) mod p (B = nullptr: A^2),
// for L a power of two in [kMinLength, kMaxLength], lenA, lenB <= 2L, count <= L, where every
// coefficient of the cyclic product sums at most `terms` <= 2^17 products of residues. False
// without scratch memory or tables. Only to be called when available().
bool cyclic(const i64* A, size_t lenA, const i64* B, size_t lenB, size_t L, size_t count, u64 terms, i64* out,
            i64 p, const Reducer& red);

// A polynomial operand: len coefficients at c (len = 0: the zero polynomial).
struct Operand {
    const i64* c;
    size_t len;
};

// (out0, out1) = M (X, Y) mod (x^L - 1) mod p, the first count coefficients of each, for a 2 by 2
// matrix M of polynomials: out0 = M00 X + M01 Y, out1 = M10 X + M11 Y. X and Y are transformed
// once for the four products, and each result is summed in the transformed domain and comes back
// by one inverse transform: six forward transforms and two inverse ones per prime, where four
// cyclic products take twelve. L as for cyclic, every length at most 2L, count <= L, and
// every coefficient of either cyclic result sums at most `terms` <= 2^17 products of residues. Every
// input is read before either output is written, so the outputs may be inputs. False (nothing
// written) without scratch memory or tables; only to be called when available().
bool cyclic_matrix(const Operand& X, const Operand& Y, const Operand (&M)[2][2], size_t L, size_t count,
                   u64 terms, i64* out0, i64* out1, i64 p, const Reducer& red);

}  // namespace modp::poly::ntt_avx2
