// Linear recurrences: the minimal polynomial of a recurrent sequence (Berlekamp-Massey in its
// extended-Euclidean form) and the monic polynomial with a given list of roots.
#pragma once

#include <cstdint>

#include "modarith/residue.h"

namespace modp::poly {

using arith::i64;

// What BerlekampMassey64s does with fewer than two significant terms (after trailing zeros are
// dropped), where no recurrence can be determined.
enum class ShortSequence {
    NoPolynomial,  // returns -1 and leaves Lambda alone
    LambdaOne,     // writes Lambda = 1 and returns 0
};

// The minimal polynomial Lambda (monic, lambda_0 .. lambda_L, 1) of the sequence a[0..n-1]: for a
// sequence a_i = sum c_k m_k^i of at most t = floor(n'/2) terms (n' = n without trailing zeros)
// Lambda = prod (z - m_k). Returns L, or -1 when no polynomial is produced (see ShortSequence;
// also when the first 2t terms are all zero). Lambda needs floor(n/2) + 1 words and is scratch
// during the run; W needs 3n + 3 words.
template <ShortSequence S>
int BerlekampMassey64s(const i64* a, int n, i64* Lambda, i64* W, i64 p);

// How polLambda64s splits its product, which decides its scratch; both give the same Lambda.
enum class LambdaProduct {
    // (z^h + p1)(z^m + p2) = z^k + z^m p1 + z^h p2 + p1 p2: one product of the halves without
    // their leading ones; W needs k words.
    DropLeadingOnes,
    // The halves are built into W and multiplied whole; W needs k + 2 words.
    WholeHalves,
};

// Lambda[0..k] = prod_{i<k} (z - r_i), monic of degree k. k <= 0 gives Lambda = 1 (one word).
template <LambdaProduct L>
void polLambda64s(const i64* r, int k, i64* Lambda, i64* W, i64 p);

}  // namespace modp::poly
