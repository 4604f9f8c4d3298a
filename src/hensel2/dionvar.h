// The univariate Diophantine equation of every lifting step.
#pragma once

#include "modarith/reciprocal.h"
#include "modarith/residue.h"

namespace modp::hensel {

using arith::i64;
using arith::Reducer;

// sigma_j (at out[j*d]) with sum_j sigma_j prod_{i != j} f_i = c, deg sigma_j < deg f_j for
// j < n - 1, from the products P and inverses S of the multi-factor Euclid. Adds its count of
// coefficient operations to *counter. W: 2(d + dc + 2nd + 4) words; out: n(d + 1) words.
void Dionvar(const i64* F, int n, int d, const i64* c, int dc, const i64* P, const i64* S, const int* Sdeg,
             i64* W, i64* out, i64 p, i64* counter);
// The same with the reducer of p given, for a caller that solves many times.
void Dionvar(const i64* F, int n, int d, const i64* c, int dc, const i64* P, const i64* S, const int* Sdeg,
             i64* W, i64* out, i64 p, i64* counter, const Reducer& red);

}  // namespace modp::hensel
