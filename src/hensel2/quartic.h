// The quartic-cost Hensel lifting driver: the product of the factors held in bivariate partial
// products whose rows are multiplied as polynomials in x.
#pragma once

#include "modarith/residue.h"

namespace modp::hensel {

using arith::i64;

// F_j with prod_j F_j = A and F_j(x, alpha) = r_j, rows in powers of y - alpha, blocks of
// (dx + 1)(dy + 1) words; 0, or -1 (with its message) for n < 2 and for images that are not
// coprime. work is handed to the routines called: the largest of the shift in y (32(dy + 1)),
// MultiEEA (d + 5 + 4nd), generateGcdexS (4n(d + 1)) and Dionvar with a right-hand side of degree
// dx (2(d + dx + 2nd + 4)).
int HenselLiftQuartic(const i64* A, int dx, int dy, const i64* images, int n, int d, i64* factors, i64 alpha,
                      i64* work, i64 p);

// How the lift forms the rows of the partial products and solves each step. Every choice writes
// the same factors and returns the same result.
struct QuarticMethod {
    // Rows as values at 2h points (quartic_values.h) where p > 2h and the tables can be had; row
    // products of polynomials otherwise.
    bool values;
    // sigma_j = c s_j mod f_j (DirectSolve) where that is Dionvar's solution; Dionvar otherwise.
    bool direct;
};
inline constexpr QuarticMethod kQuarticReference{false, false};

// HenselLiftQuartic by the method given; HenselLiftQuartic picks it.
int quartic_lift(const i64* A, int dx, int dy, const i64* images, int n, int d, i64* factors, i64 alpha,
                 i64* work, i64 p, QuarticMethod method);

// A bound on the x-degree of every full row of F_0 Q_1, whichever the solve: the values need more
// points than that.
int quartic_degree_bound(const i64* images, int n, int d, int dx);

// Whether quartic_lift with values set takes them (memory permitting): p above the number of
// points that the degree bound asks for.
bool quartic_values_apply(const i64* images, int n, int d, int dx, i64 p);

// Values beat row products from x-degree bound kValuesMinDx and image degree kValuesMinD on:
// below, the row products of short rows cost less than the interpolation every step needs
// (measured at n = 2 .. 8, a = 2 .. 12, both primes).
inline constexpr int kValuesMinDx = 24;
inline constexpr int kValuesMinD = 5;
bool quartic_values_pay(int d, int dx);
// The per-factor solve beats Dionvar's peeling from n = 4 factors of degree 8 on: its inverses
// cost about one solve to make, and with fewer or shorter factors the peeling is as cheap.
inline constexpr int kDirectMinN = 4;
inline constexpr int kDirectMinD = 8;

}  // namespace modp::hensel
