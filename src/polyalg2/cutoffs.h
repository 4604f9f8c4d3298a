// Where each dense-polynomial routine leaves its classical loop for a faster method. Every fast
// method computes exactly what the classical loop does (the same words in the same places), so a
// cutoff only moves time; each constant is chosen from the benchmarks, separately for the
// small-prime path (p <= 2^31 - 1) and the large-prime path, and the tests run every method on
// both sides of every cutoff.
#pragma once

#include <cstdint>

namespace modp::poly::cutoff {

// Products, by the number of coefficients of the shorter factor: the classical loop below the
// Karatsuba cutoff (and inside Karatsuba for every part below it), Karatsuba up to the transform
// cutoff, transforms above. Measured on fresh inputs (bench/polyalg2_bench): at 128 coefficients
// Karatsuba over classical halves of 64 takes 0.8 of the classical time on both paths, at 64 it
// is no faster; transforms overtake Karatsuba between 256 and 512.
inline constexpr int kMulKaratsubaSmall = 96;
inline constexpr int kMulKaratsubaLarge = 96;
inline constexpr int kMulTransformSmall = 384;
inline constexpr int kMulTransformLarge = 384;
// Squares: the classical square computes each cross term once, half the work of a product, so
// Karatsuba's three half-size squares gain nothing before the transform (which transforms once)
// is faster; that happens later on the small-prime path, where the classical loop is cheaper.
inline constexpr int kSqrTransformSmall = 320;
inline constexpr int kSqrTransformLarge = 192;

// Division with remainder, by the shorter of the quotient (dA - dB + 1 coefficients) and the
// divisor (dB): Newton's inverse of the reversed divisor and two products from kDivNewton*, and
// from kDivFixed* where the inverse is already known (a modulus shared by many divisions).
inline constexpr int kDivNewtonSmall = 256;
inline constexpr int kDivNewtonLarge = 256;
inline constexpr int kDivFixedSmall = 128;
inline constexpr int kDivFixedLarge = 128;

// GCD, extended GCD and inverse modulo a polynomial: the half-GCD from this degree of the
// smaller input up, and down to it (the classical loop ends the sequence below), and the
// reduction below which the half-GCD's recursion takes classical steps. Each cutoff is where
// halving the degree of a pair by the half-GCD costs what the classical loop's steps over the
// same degrees cost, measured on the benchmark's inputs with the products of this library; the
// extended algorithm, whose cofactor updates are products as well, gains sooner.
inline constexpr int kGcdHalfSmall = 4096;
inline constexpr int kGcdHalfLarge = 3072;
inline constexpr int kGcdExtHalfSmall = 2048;
inline constexpr int kGcdExtHalfLarge = 1024;
inline constexpr int kHalfGcdBaseSmall = 32;
inline constexpr int kHalfGcdBaseLarge = 32;
inline constexpr int gcd_half(int64_t p) { return p <= 2147483647 ? kGcdHalfSmall : kGcdHalfLarge; }
inline constexpr int gcdext_half(int64_t p) { return p <= 2147483647 ? kGcdExtHalfSmall : kGcdExtHalfLarge; }
inline constexpr int halfgcd_base(int64_t p) {
    return p <= 2147483647 ? kHalfGcdBaseSmall : kHalfGcdBaseLarge;
}

// Taylor shifts.

}  // namespace modp::poly::cutoff
