// Where each dense-polynomial routine leaves its classical loop for a faster method. Every fast
// method computes exactly what the classical loop does (the same words in the same places), so a
// cutoff only moves time; each constant is chosen from the benchmarks, separately for the
// small-prime path (p <= 2^31 - 1) and the large-prime path, and the tests run every method on
// both sides of every cutoff.
#pragma once

#include <cstdint>

namespace modp::poly::cutoff {

// Products and squares.

// Division with remainder.

// GCD, extended GCD and inverse modulo a polynomial: the half-GCD from this degree of the
// smaller input up, and the reduction below which the half-GCD's recursion takes classical
// steps.
inline constexpr int kGcdHalfSmall = 160;
inline constexpr int kGcdHalfLarge = 160;
inline constexpr int kGcdExtHalfSmall = 160;
inline constexpr int kGcdExtHalfLarge = 160;
inline constexpr int kHalfGcdBaseSmall = 32;
inline constexpr int kHalfGcdBaseLarge = 32;
inline constexpr int gcd_half(int64_t p) { return p <= 2147483647 ? kGcdHalfSmall : kGcdHalfLarge; }
inline constexpr int gcdext_half(int64_t p) { return p <= 2147483647 ? kGcdExtHalfSmall : kGcdExtHalfLarge; }
inline constexpr int halfgcd_base(int64_t p) {
    return p <= 2147483647 ? kHalfGcdBaseSmall : kHalfGcdBaseLarge;
}

// Taylor shifts.

}  // namespace modp::poly::cutoff
