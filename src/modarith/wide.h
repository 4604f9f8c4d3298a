// Unsigned 128- and 256-bit integers held in 64-bit words, lowest first, and division by
// one- and two-word divisors.
#pragma once

#include "modarith/reciprocal.h"
#include "modp/types.h"

namespace modp::wide {

using arith::u128;
using arith::u64;

inline u128 load128(const u64* A) { return static_cast<u128>(A[0]) | (static_cast<u128>(A[1]) << 64); }
inline void store128(u64* A, u128 x) {
    A[0] = static_cast<u64>(x);
    A[1] = static_cast<u64>(x >> 64);
}

void add128(u64* A, const u64* B);
void sub128(u64* A, const u64* B);
void mul128(u64* A, u64 a, u64 b);
void fma128(u64* A, u64 a, u64 b);
void fms128(u64* A, u64 a, u64 b);
void add256(u64* A, const u64* B);
void sub256(u64* A, const u64* B);
// C (4 words) = a*b, full product of two 128-bit values.
void mul256(u64* C, u128 a, u128 b);
void fma256(u64* C, u128 a, u128 b);
void fms256(u64* C, u128 a, u128 b);
void div128(u64* X, u64 d);

reciprocal128 recip2(const u64* D);

// Three-by-two division step with a reciprocal: (u2, u1, u0), whose top two words shifted by
// s lie below N = (N1, N0), divided by N / 2^s. Writes the quotient word and the 2-word
// remainder, unshifted.
void _rec32(u64 u2, u64 u1, u64 u0, u64 s, u64 v, u64 N0, u64 N1, u64* q, u64* rem);

void rec256(u64* X, const reciprocal128& Rec);
u128 mulrec128(const u64* A, const u64* B, const reciprocal128& Rec);

// General division of X (4 words) by D (2 words): quotient and remainder, 2 words each. Stops
// on the division trap for D = 0 and for the quotients that visibly exceed 128 bits.
void _div42(const u64* X, const u64* D, u64* Q, u64* R);

u128 mulmod128(const u64* A, const u64* B, const u64* D);

}  // namespace modp::wide
