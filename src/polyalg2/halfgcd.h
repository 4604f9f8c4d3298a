// The half-GCD: the Euclidean remainder sequence of long inputs in O(M(n) log n), by reducing the
// top halves of the two latest remainders recursively and applying the product of the quotient
// matrices found to the whole polynomials.
//
// It walks exactly the classical sequence r_(i+1) = r_(i-1) rem r_i, without normalising any
// remainder, and takes the same first step as the classical loops; once the remainders are short
// it hands the state over to the classical loop, which ends it and writes the results. So the
// gcd, the cofactors and their degrees are the classical loop's, word for word. It starts only
// from inputs whose stated leading coefficients are non-zero (the dispatchers check) and declines
// when it cannot get its scratch memory or meets a leading coefficient without inverse (which a
// prime p never gives): then it has written nothing, and the caller runs the classical loop.
#pragma once

#include "polyalg2/gcd.h"

namespace modp::poly {

// polgcd64s for dA, dB >= 0 with A[dA], B[dB] non-zero: on success A holds the monic gcd and *dG
// its degree. false leaves A and B untouched.
bool polgcd_half(i64* A, const i64* B, int dA, int dB, i64 p, int* dG);

// polgcdext64s for dA, dB >= 0 with A[dA], B[dB] non-zero, with the classical loop's fast step F
// for its last part: on success G, S, T and their degrees as polgcdext64s leaves them (G, S, T of
// l entries; the workspace of the classical loop is not used). false writes nothing.
template <FastStep F>
bool polgcdext_half(const i64* A, const i64* B, int dA, int dB, i64* G, i64* S, i64* T, int* dG, int* dS,
                    int* dT, i64 p);

}  // namespace modp::poly
