// Products of dense polynomials over Z_p by number-theoretic transforms over word-size primes
// q = c 2^k + 1, recombined by the Chinese remainder theorem. A coefficient of the integer product
// of two residue vectors is a sum of at most n products below p^2, so it is below n p^2; once the
// product Q of the transform primes used exceeds that bound, the residues mod each q determine the
// integer coefficient exactly, and its residue mod p is the product's coefficient. The result is
// therefore exactly that of the classical loop, whatever p (prime or not).
#pragma once

#include <cstddef>

#include "modarith/reciprocal.h"
#include "modarith/residue.h"

namespace modp::poly::ntt {

using arith::i64;
using arith::Reducer;
using arith::u64;

// The longest product (in coefficients) a transform can give: every transform prime has 2^36
// dividing q - 1, and a product of two degrees below 2^31 has fewer than 2^32 coefficients.
inline constexpr i64 kMaxLength = i64{1} << 32;

// C[0..lenA+lenB-2] = A*B mod p for lenA, lenB >= 1 coefficients; C may be A or B (both are
// read completely before C is written). B = nullptr squares A (lenB ignored). Returns false,
// with C untouched, when the scratch memory cannot be had; the caller then multiplies otherwise.
// Kernel::Best takes the AVX2 transforms where the processor has them and the length allows,
// Kernel::Generic always the generic ones (the two agree word for word; tests compare them).
enum class Kernel { Best, Generic };
bool mul(const i64* A, int lenA, const i64* B, int lenB, i64* C, i64 p, const Reducer& red,
         Kernel kernel = Kernel::Best);

// C[0..L-1] = A*B mod (x^L - 1) mod p for a power of two L <= kMaxLength and lenA, lenB >= 1
// (factors longer than L are folded); C distinct from A and B. False (C untouched) without scratch.
bool cyclic(const i64* A, int lenA, const i64* B, int lenB, size_t L, i64* C, i64 p, const Reducer& red,
            Kernel kernel = Kernel::Best);

// A factor used in many cyclic products of one length L: its transforms are made once.
// primes_for(p, terms): how many transform primes cover coefficients that sum at most `terms`
// products of residues. transform(): the k transforms of B (lenB <= 2L) at length L into out
// (k L words). cyclic_transformed(): C[0..count-1] = the first count coefficients of
// A * B mod (x^L - 1) mod p from B's transforms, where every coefficient of that cyclic product
// sums at most the `terms` given to primes_for. Both false without scratch memory.
int primes_for(i64 p, u64 terms);
bool transform(const i64* B, int lenB, size_t L, int k, u64* out);
bool cyclic_transformed(const i64* A, int lenA, const u64* Bt, size_t L, int k, size_t count, i64* C,
                        const Reducer& red);

}  // namespace modp::poly::ntt
