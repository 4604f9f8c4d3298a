// Greatest common divisors by the Euclidean algorithm, Bezout cofactors, and inverses modulo a
// polynomial. The inputs are overwritten by the remainder sequence; results are monic.
#pragma once

#include "modp/types.h"
#include "polyalg2/dense.h"

namespace modp::poly {

// The monic gcd of A and B is left in A; returns its degree. A negative dB, or a zero operand
// reaching a division, prints "division by zero" and exits with status 1.
int polgcd64s(i64* A, i64* B, int dA, int dB, i64 p);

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

// S = A^(-1) mod M; returns deg S, or -deg gcd(A, M) when that is positive (G holds the gcd).
// A and M are left unchanged; W needs dA + 2*dM + 3 entries, G and S dM + 1.
int polmodinv64s(const i64* A, const i64* M, int dA, int dM, i64* G, i64* S, i64* W, i64 p);

}  // namespace modp::poly
