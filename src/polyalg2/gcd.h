// Greatest common divisors by the Euclidean algorithm, Bezout cofactors, and inverses modulo a
// polynomial. The inputs are overwritten by the remainder sequence; results are monic.
//
// Each exported routine is a dispatcher: the classical Euclidean loop (polgcd_euclid,
// polgcdext_euclid) for short inputs, the half-GCD of halfgcd.h above the cutoffs of cutoffs.h.
// Both walk the same remainder sequence, r_(i+1) = r_(i-1) rem r_i with no normalisation, so they
// end on the same last remainder and the same cofactors.
#pragma once

#include "modp/types.h"
#include "polyalg2/dense.h"

namespace modp::poly {

// The monic gcd of A and B is left in A; returns its degree. A negative dB, or a zero operand
// reaching a division, prints "division by zero" and exits with status 1.
int polgcd64s(i64* A, i64* B, int dA, int dB, i64 p);
// The same by the classical loop alone.
int polgcd_euclid(i64* A, i64* B, int dA, int dB, i64 p);

// How the extended algorithm forms r0 - (a*x + b)*r1 and its cofactor updates when the degrees
// differ by one. Both give the same polynomials.
enum class FastStep {
    Reporting,  // polsubmulP: prints a line when an update does not lower the degree
    Silent,     // polsubmul: prints nothing
};

// Where the running cofactor t1 of B lives in the workspace W (l = max(dA, dB) + 1 words per slot).
enum class CofactorSlots {
    Packed,     // at W[l] when S is requested, else at W[0]
    TAtSecond,  // always at W[l]: W needs 2l words whenever T is requested
};

struct GcdExtVariant {
    FastStep fast_step;
    CofactorSlots slots;
};

inline constexpr GcdExtVariant kGcdExtReportingPacked{FastStep::Reporting, CofactorSlots::Packed};
inline constexpr GcdExtVariant kGcdExtSilentTAtSecond{FastStep::Silent, CofactorSlots::TAtSecond};

// G = gcd(A, B), monic, and S*A + T*B = G, with deg S < deg B - deg G, deg T < deg A - deg G when
// both inputs are of positive degree and neither is a constant multiple of the other. S and T may
// be null (that cofactor is neither computed nor its degree stored). G, S, T need l entries, W
// l entries per requested cofactor. A and B are destroyed. A negative degree prints
// "inputs must be non-zero" and exits with status 1.
template <GcdExtVariant V>
void polgcdext64s(i64* A, i64* B, int dA, int dB, i64* G, i64* S, i64* T, int* dG, int* dS, int* dT, i64* W,
                  i64 p);
// The same by the classical loop alone.
template <GcdExtVariant V>
void polgcdext_euclid(i64* A, i64* B, int dA, int dB, i64* G, i64* S, i64* T, int* dG, int* dS, int* dT,
                      i64* W, i64 p);

// S = A^(-1) mod M; returns deg S, or -deg gcd(A, M) when that is positive (G holds the gcd).
// A and M are left unchanged; W needs dA + 2*dM + 3 entries, G and S dM + 1.
int polmodinv64s(const i64* A, const i64* M, int dA, int dM, i64* G, i64* S, i64* W, i64 p);

// The state of the extended loop between two steps: the two latest remainders r_i = s_i*A +
// t_i*B. A cofactor sequence whose pointers are null is not kept. Shared by the classical loop and
// the half-GCD, which hands its state to the classical loop for the short end of the sequence.
struct EuclidState {
    i64 *r0, *r1;
    int d0, d1;
    i64 *s0, *s1;
    int ds0, ds1;
    i64 *t0, *t1;
    int dt0, dt1;
};

// Runs the classical loop of polgcd64s from the pair U, V (du >= dv >= 0) to the end and returns
// where the last non-zero remainder lies, its degree and the inverse of its leading coefficient.
struct GcdEnd {
    i64* g;
    int dg;
    i64 w;
};
GcdEnd euclid_remainders(i64* U, i64* V, int du, int dv, i64 p, Reducer red);

// Runs the classical extended loop from st (d1 >= 0) until the remainder is zero; then r1, s1,
// t1 hold the last non-zero remainder and its cofactors. G (l entries) is scratch for the
// products of quotients and cofactors. Returns the inverse of lc(r1).
template <FastStep F>
i64 euclid_cofactors(EuclidState& st, i64* G, i64 p, Reducer red);

// Writes the result of the extended loop: G, S, T (when not null) from r1, s1, t1 made monic by
// w, and their degrees.
void store_gcdext(const EuclidState& st, i64 w, i64* G, i64* S, i64* T, int* dG, int* dS, int* dT, i64 p);

}  // namespace modp::poly
