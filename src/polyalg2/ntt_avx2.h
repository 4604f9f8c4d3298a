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

}  // namespace modp::poly::ntt_avx2
