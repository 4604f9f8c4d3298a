// The univariate Diophantine equation of every lifting step.
#pragma once

#include "modarith/alloc.h"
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

// The same equation for pairwise coprime f_j, solved factor by factor: reducing the equation mod
// f_j leaves sigma_j prod_{i != j} f_i = c, so sigma_j = c s_j mod f_j with
// s_j = (prod_{i != j} f_i)^(-1) mod f_j. These are Dionvar's sigma_j for j < n - 1 (its peeling
// changes c only by multiples of f_j and of the factors already peeled, and divides by the
// latter, whose inverses s_j carries). Its sigma_{n-1} has degree below deg f_{n-1} too when
// deg c < sum_j deg f_j (each other term sigma_j prod_{i != j} f_i has degree below that sum), and
// is then the same residue; for deg c at or above the sum, solve() declines and the caller uses
// Dionvar. The s_j are made once per lift.
class DirectSolve {
public:
    // F as for Dionvar (factor j at F[j*(d + 1)]), c of degree at most dc. ready() is false when
    // some f_j shares a factor with another, a scratch block cannot be had, or n < 2.
    DirectSolve(const i64* F, int n, int d, int dc, i64 p, const Reducer& red);
    bool ready() const { return ready_; }
    // sigma_j at out[j*d] as Dionvar writes them (out's first n + nd words cleared), or false,
    // with out untouched, when deg c >= sum_j deg f_j.
    bool solve(const i64* c, int dc, i64* out) const;

private:
    const i64* F_;
    int n_, d_, sum_ = 0;
    i64 p_;
    Reducer red_;
    arith::OptionalScratch<i64> mem_;
    arith::OptionalScratch<int> deg_;  // deg f_j, then deg s_j
    i64 *s_ = nullptr, *buf_ = nullptr, *prod_ = nullptr;
    bool ready_ = false;
};

}  // namespace modp::hensel
