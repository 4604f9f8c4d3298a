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
// extended algorithm, whose cofactor updates are products as well, gains sooner. The base is
// high because a quotient matrix of degree m applied to a pair of degree D costs four m-by-D
// products, which beat the m classical steps (about 2mD products of residues) only once the
// products run well below schoolbook cost.
inline constexpr int kGcdHalfSmall = 3072;
inline constexpr int kGcdHalfLarge = 2048;
inline constexpr int kGcdExtHalfSmall = 2048;
inline constexpr int kGcdExtHalfLarge = 1024;
inline constexpr int kHalfGcdBaseSmall = 256;
inline constexpr int kHalfGcdBaseLarge = 256;
inline constexpr int gcd_half(int64_t p) { return p <= 2147483647 ? kGcdHalfSmall : kGcdHalfLarge; }
inline constexpr int gcdext_half(int64_t p) { return p <= 2147483647 ? kGcdExtHalfSmall : kGcdExtHalfLarge; }
inline constexpr int halfgcd_base(int64_t p) {
    return p <= 2147483647 ? kHalfGcdBaseSmall : kHalfGcdBaseLarge;
}

// The transposed Vandermonde solve, by the number of nodes: the classical chains of products per
// node below the cutoff, a subproduct tree with a remainder tree on the fast products from it.
// Measured on fresh nodes (bench/sparse_bench): the trees take 0.67 of the classical time at 64
// nodes on the small-prime path and 0.71 on the large one; at 32 they are level on the small-prime
// path and 1.2 times slower on the large one.
inline constexpr int kVsolveTreeSmall = 32;
inline constexpr int kVsolveTreeLarge = 48;
inline constexpr int vsolve_tree(int64_t p) { return p <= 2147483647 ? kVsolveTreeSmall : kVsolveTreeLarge; }

// Taylor shifts, by the degree: Horner's scheme (m^2 / 2 products by the one fixed factor a)
// below the cutoff, the convolution (one product of degree m and some 6m scalings) from it.
// Measured (bench/polyalg2_bench): at degree 128 the convolution takes 0.85 of Horner's time on the
// small-prime path and 1.12 on the large one, whose products cost more; at 256 it takes 0.82 there.
inline constexpr int kTaylorConvolutionSmall = 112;
inline constexpr int kTaylorConvolutionLarge = 192;
// The convolution's product of two factors of degree m by Karatsuba's method below this degree,
// whatever the product cutoffs say: at degree 384 it takes 0.70 of the transforms' time on the
// small-prime path and 0.77 on the large one, at 512 1.1 on both.
inline constexpr int kTaylorKaratsubaBelow = 448;
inline constexpr int taylor_convolution(int64_t p) {
    return p <= 2147483647 ? kTaylorConvolutionSmall : kTaylorConvolutionLarge;
}

}  // namespace modp::poly::cutoff
