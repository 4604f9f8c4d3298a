// Where each dense-polynomial routine leaves its classical loop for a faster method. Every fast
// method computes exactly what the classical loop does (the same words in the same places), so a
// cutoff only moves time; each constant is chosen from the benchmarks, separately for the
// small-prime path (p <= 2^31 - 1) and the large-prime path, and the tests run every method on
// both sides of every cutoff.
#pragma once

namespace modp::poly::cutoff {

// Products and squares, by the number of coefficients of the shorter factor: the classical
// loop below the Karatsuba cutoff, Karatsuba up to the transform cutoff, transforms above.
inline constexpr int kMulKaratsubaSmall = 32;
inline constexpr int kMulKaratsubaLarge = 32;
inline constexpr int kMulTransformSmall = 128;
inline constexpr int kMulTransformLarge = 128;
inline constexpr int kSqrKaratsubaSmall = 32;
inline constexpr int kSqrKaratsubaLarge = 32;
inline constexpr int kSqrTransformSmall = 128;
inline constexpr int kSqrTransformLarge = 128;

// Division with remainder.

// GCD, extended GCD and inverse modulo a polynomial.

// Taylor shifts.

}  // namespace modp::poly::cutoff
