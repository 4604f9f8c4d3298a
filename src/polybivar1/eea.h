// The parts of a multi-factor Diophantine solve that do not depend on its right-hand side: the
// products of trailing factors and the inverses of those products modulo each factor.
#pragma once

#include "modarith/residue.h"

namespace modp::bivar {

using arith::i64;

// Offset of P_k (k >= 1) in the packed products, P_i taking (n - i)*d + 1 words.
inline constexpr i64 cofactor_offset(int n, int d, int k) {
    return static_cast<i64>(k - 1) * (static_cast<i64>(n) * d + 1) - static_cast<i64>(d) * (k - 1) * k / 2;
}

// P_k = f_k * ... * f_{n-1} for k = 1 .. n-1 (every word of each block written); 0, or -1 when
// some f_j shares a factor with P_{j+1}, the gcd being taken at the nominal degrees d and
// (n - 1 - j)d. W: d + 5 + 4nd words.
int MultiEEA(const i64* F, int d, int n, i64* P, i64* W, i64 p);

// S_j = P_{j+1}^(-1) mod f_j at S[j(m + 1)], its degree in Sdeg[j], j = 0 .. n-2. W: 4n(d + 1) words.
// Returns 0, or -1 when some gcd(f_j, P_{j+1}) has positive degree: taken at the actual degrees,
// this is the coprimality verdict for factors of any degrees up to d.
int generateGcdexS(const i64* F, int n, int d, const i64* P, int m, i64* S, int* Sdeg, i64* W, i64 p);

}  // namespace modp::bivar
