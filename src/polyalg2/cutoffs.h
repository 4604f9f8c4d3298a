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
// With the AVX2 transforms (eight lanes, taken where the processor has them) the transforms win
// from about 80 coefficients (0.8 of Karatsuba's time at 97, half of it at 129 on the small-prime
// path), so Karatsuba keeps at most a sliver of the large-prime path.
inline constexpr int kMulTransformAvx2Small = 80;
inline constexpr int kMulTransformAvx2Large = 100;
// Squares: the classical square computes each cross term once, half the work of a product, so
// Karatsuba's three half-size squares gain nothing before the transform (which transforms once)
// is faster; that happens later on the small-prime path, where the classical loop is cheaper.
inline constexpr int kSqrTransformSmall = 320;
inline constexpr int kSqrTransformLarge = 192;
// With the AVX2 transforms: 0.85 of the classical square's time at 97 coefficients on both paths.
inline constexpr int kSqrTransformAvx2Small = 80;
inline constexpr int kSqrTransformAvx2Large = 80;

// Division with remainder, by the shorter of the quotient (dA - dB + 1 coefficients) and the
// divisor (dB): Newton's inverse of the reversed divisor and two products from kDivNewton*, and
// from kDivFixed* where the inverse is already known (a modulus shared by many divisions). The
// classical loop is fast (a third of the peers' time at degree 256), so Newton's five or so
// products overtake it only at 2n by n for n between 1024 and 2048; with the inverse known, two
// products overtake it between n = 256 and 512 (measured on the root finder's powers).
inline constexpr int kDivNewtonSmall = 1280;
inline constexpr int kDivNewtonLarge = 1280;
// With the AVX2 transforms the products are several times cheaper, and Newton's division
// overtakes the classical loop at 2n by n for n about 256 (small primes) and 352 (large).
inline constexpr int kDivNewtonAvx2Small = 256;
inline constexpr int kDivNewtonAvx2Large = 352;
inline constexpr int kDivFixedSmall = 448;
inline constexpr int kDivFixedLarge = 448;
// With the inverse known and the AVX2 transforms, Newton's two products win from n about 112
// (0.77 of the classical time at 128 on the small-prime path, 0.89 on the large).
inline constexpr int kDivFixedAvx2Small = 112;
inline constexpr int kDivFixedAvx2Large = 112;

// Bivariate products (polmulbivar64s, polmulbivarN64s): by Kronecker substitution onto the
// univariate product from kBivarSubstitution words of the result, (dCx + 1)(dCy + 1), by
// evaluation and interpolation below. The two meet at bounds 128 by 128 (257^2 words) on both
// paths; interpolation is 0.6 of the substitution's time at 64 by 64, the substitution 0.8 of
// interpolation's at 256 by 256.
inline constexpr int kBivarSubstitution = 50000;
// With the AVX2 transforms the substitution is the faster from 8 by 8 (289 words) up: 0.8 of
// interpolation's time there, half of it at 64 by 64.
inline constexpr int kBivarSubstitutionAvx2 = 128;

// GCD, extended GCD and inverse modulo a polynomial. The half-GCD takes over from the *Half
// degree of the smaller input up and walks the sequence down to the *End degree, where the
// classical loop ends it; inside, reductions of up to the *Base degrees take classical steps
// (on the top words of the pair only, so a step costs about twice the remaining reduction), and a
// quotient matrix whose entries reach the MatrixTransform degree is applied by the AVX2 kernel
// that transforms each operand once (elsewhere, and without AVX2, by four products). Measured
// with the AVX2 transforms on the benchmark's inputs (a planted gcd of half the degree for gcd and
// gcdext, coprime inputs for the inverse), minima of alternated runs: the half-GCD is level with
// the classical loop at degree 640 to 768 for gcd on both paths (0.7 of its time at 1024); the
// extended one, whose classical cofactor updates cost as much again, gains sooner: 0.8 of the
// classical time at 512 on the small-prime path and 0.85 at 448 on the large one, but the inverse
// is level only there. The ends are flat within a few per cent between 64 and 384; the extended
// algorithm's is lower since the classical tail updates a cofactor of the inputs' length. Bases of
// 64 to 96 beat 128 and 256 by 5 to 10 per cent at degrees 1024 to 4096.
inline constexpr int kGcdHalfSmall = 640;
inline constexpr int kGcdHalfLarge = 640;
inline constexpr int kGcdEndSmall = 192;
inline constexpr int kGcdEndLarge = 192;
inline constexpr int kGcdExtHalfSmall = 576;
inline constexpr int kGcdExtHalfLarge = 448;
inline constexpr int kGcdExtEndSmall = 128;
inline constexpr int kGcdExtEndLarge = 128;
inline constexpr int kHalfGcdBaseSmall = 96;
inline constexpr int kHalfGcdBaseLarge = 96;
inline constexpr int kHalfGcdMatrixTransformSmall = 32;
inline constexpr int kHalfGcdMatrixTransformLarge = 32;
static_assert(kGcdEndSmall <= kGcdHalfSmall && kGcdEndLarge <= kGcdHalfLarge &&
              kGcdExtEndSmall <= kGcdExtHalfSmall && kGcdExtEndLarge <= kGcdExtHalfLarge);
inline constexpr int gcd_half(int64_t p) { return p <= 2147483647 ? kGcdHalfSmall : kGcdHalfLarge; }
inline constexpr int gcd_end(int64_t p) { return p <= 2147483647 ? kGcdEndSmall : kGcdEndLarge; }
inline constexpr int gcdext_half(int64_t p) { return p <= 2147483647 ? kGcdExtHalfSmall : kGcdExtHalfLarge; }
inline constexpr int gcdext_end(int64_t p) { return p <= 2147483647 ? kGcdExtEndSmall : kGcdExtEndLarge; }
inline constexpr int halfgcd_base(int64_t p) {
    return p <= 2147483647 ? kHalfGcdBaseSmall : kHalfGcdBaseLarge;
}
inline constexpr int halfgcd_matrix_transform(int64_t p) {
    return p <= 2147483647 ? kHalfGcdMatrixTransformSmall : kHalfGcdMatrixTransformLarge;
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
// With the generic transforms, the convolution's product of two factors of degree m by Karatsuba's
// method below this degree, whatever the product cutoffs say: at degree 384 it takes 0.70 of the
// transforms' time on the small-prime path and 0.77 on the large one, at 512 1.1 on both. The
// AVX2 transforms beat Karatsuba from far lower degrees, and the dispatcher chooses.
inline constexpr int kTaylorKaratsubaBelow = 448;
inline constexpr int taylor_convolution(int64_t p) {
    return p <= 2147483647 ? kTaylorConvolutionSmall : kTaylorConvolutionLarge;
}

}  // namespace modp::poly::cutoff
